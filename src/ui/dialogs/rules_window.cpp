// SPDX-License-Identifier: MIT
// The rules window built to its design: its title, text, pictures and network page.
#include "ui/dialogs/rules_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "ui/dialogs/placement.h"
#include "ui/design/fonts.h"
#include "ui/design/twips.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

namespace {

constexpr int kClientWidth = 10515;
constexpr int kClientHeight = 7650;
constexpr QColor kLightYellow{255, 255, 192};
constexpr QColor kTitleGreen{0, 255, 0};
constexpr double kRulesPoints = 18;
constexpr int kTextMargin = 2;
constexpr double kNetworkPoints = 10.5;

void SetColour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// The box is sized for the design's font: seven lines one em apart, the
// optional-rule heading pushed to its right edge by ideographic spaces. With
// the stand-in fonts' wider line spacing and full-em ideographic spaces the
// last line would fall out of the box and the heading break in two, so the
// lines are set one em apart and each ideographic space is three quarters of
// an em. The text itself is untouched.
void FitToDesignMetrics(QTextEdit* box) {
  QTextDocument* document = box->document();
  const int em = box->font().pixelSize();
  QTextCursor all(document);
  all.select(QTextCursor::Document);
  QTextBlockFormat lines;
  lines.setLineHeight(em, QTextBlockFormat::FixedHeight);
  all.mergeBlockFormat(lines);

  QTextCharFormat narrow;
  narrow.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  narrow.setFontLetterSpacing(-em / 4.0);
  const QString ideographicSpace(QChar(0x3000));
  for (QTextCursor space = document->find(ideographicSpace); !space.isNull();
       space = document->find(ideographicSpace, space)) {
    space.mergeCharFormat(narrow);
  }
  document->clearUndoRedoStacks();
}

// A picture of the design at its natural size, its upper-left corner at
// (left, top) twips.
QLabel* MakePicture(QWidget* parent, const char* name, const QString& resource, int left, int top) {
  const QPixmap picture(resource);
  auto* view = new QLabel(parent);
  view->setObjectName(QString::fromUtf8(name));
  view->setPixmap(picture);
  view->setGeometry(QRect(QPoint(Px(left), Px(top)), picture.size()));
  return view;
}

}  // namespace

RulesWindow::RulesWindow(QWidget* mainWindow)
    : QDialog(mainWindow, kFixedDialogFlags) {
  setObjectName(QStringLiteral("Form3"));
  captions_.AddTitle(this, QT_TR_NOOP("ルールの説明"));
  setWindowIcon(WindowIcon());
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  SetColour(this, QPalette::Window, kLightYellow);
  setAutoFillBackground(true);
  CreateTitle();
  CreateRulesText();
  CreatePictures();
  CreateKeysLine();
  CreateNetworkPassage();
  if (mainWindow != nullptr) PlaceBelowMainWindow(this, mainWindow);
}

void RulesWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    ShowRulesText();
    ShowNetworkLink();
  }
  QDialog::changeEvent(event);
}

// Esc leaves the window open, as it always did; Ctrl+W closes it, so the
// keyboard alone can.
void RulesWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Close)) {
    close();
    return;
  }
  if (!HandleKeyWithoutDefaultButton(this, event)) QDialog::keyPressEvent(event);
}

void RulesWindow::CreateTitle() {
  auto* title = new QLabel(this);
  captions_.Add(title, QT_TR_NOOP("KOLMARETのルール"));
  title->setObjectName(QStringLiteral("Label1"));
  title->setGeometry(TwipsRect(1800, 240, 6855, 615));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(DesignFont(kGothicFamily, 36, true, true));
  SetColour(title, QPalette::WindowText, kTitleGreen);
}

void RulesWindow::CreateRulesText() {
  auto* text = new QTextEdit(this);
  text->setObjectName(QStringLiteral("Text1"));
  text->setGeometry(TwipsRect(120, 1200, 10215, 2655));
  text->setFont(DesignFont(kGothicFamily, kRulesPoints, true));
  SetColour(text, QPalette::Base, kLightYellow);
  text->setAcceptRichText(false);
  // A plain multi-line box: no scroll bars, long lines wrap at its edge.
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setLineWrapMode(QTextEdit::WidgetWidth);
  text->document()->setDocumentMargin(kTextMargin);
  rulesText_ = text;
  ShowRulesText();
}

void RulesWindow::ShowRulesText() {
  rulesText_->setPlainText(tr(kRules));
  FitToDesignMetrics(rulesText_);
}

// The keys in one line under the pictures, apart from the rules' own box so
// that box keeps its seven lines.
void RulesWindow::CreateKeysLine() {
  auto* keys = new QLabel(this);
  keys->setObjectName(QStringLiteral("KeysLine"));
  keys->setTextFormat(Qt::PlainText);
  keys->setGeometry(TwipsRect(120, 7230, 10035, 390));
  keys->setAlignment(Qt::AlignCenter);
  keys->setFont(DesignFont(kGothicFamily, 9, false));
  captions_.Add(keys, QT_TR_NOOP("キー：矢印でカーソル移動、Enter/Spaceで置く、2～5で盤を選び Shift+矢印で移動、[ ] で回転、Tabでボタンへ"));
}

void RulesWindow::CreatePictures() {
  pictures_[0] = MakePicture(this, "Image1", QStringLiteral(":/rules/board_screenshot.jpg"), 960, 4200);
  pictures_[1] = MakePicture(this, "Image2", QStringLiteral(":/rules/wooden_set.jpg"), 5640, 4200);
}

// Added beside the design, never over it: the rules' box keeps its seven
// lines and the window its size, so the passage waits behind a link.
void RulesWindow::CreateNetworkPassage() {
  networkLink_ = new QLabel(this);
  networkLink_->setObjectName(QStringLiteral("NetworkLink"));
  // In the strip between the rules' box and the pictures.
  networkLink_->setGeometry(TwipsRect(120, 3870, 10215, 315));
  networkLink_->setFont(DesignFont(kGothicFamily, 9, false));
  networkLink_->setTextFormat(Qt::RichText);
  networkLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(networkLink_, &QLabel::linkActivated, this, &RulesWindow::ToggleNetworkPassage);

  networkText_ = new QLabel(this);
  networkText_->setObjectName(QStringLiteral("NetworkText"));
  // In the pictures' place: from the first one's left edge to the second's right.
  networkText_->setGeometry(TwipsRect(960, 4200, 8670, 3000));
  networkText_->setFont(DesignFont(kGothicFamily, kNetworkPoints, false));
  networkText_->setTextFormat(Qt::PlainText);
  networkText_->setWordWrap(true);
  networkText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  networkText_->hide();
  captions_.Add(networkText_,
                QT_TR_NOOP("ネットワーク対戦（２台のコンピューターで対局）\n"
                           "どちらも「ゲーム → ネットワーク対戦…」を開きます。\n"
                           "ホストする人：「ホスト」で「待機開始」を押し、表示された参加コードと、"
                           "このコンピューターのアドレスを相手に伝えます。\n"
                           "参加する人：「参加」で近くの対局を選ぶか、相手のアドレスとポートを入力し、"
                           "参加コードを入れて「参加」を押します。\n"
                           "ファイアウォール：ホストは TCP 47286（または選んだポート）への接続を受け入れてください。"
                           "近くの対局を一覧に出すには、参加する側で UDP 47287 を受け入れてください。"));

  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), this);
  connect(shortcut, &QShortcut::activated, this, &RulesWindow::ToggleNetworkPassage);
  ShowNetworkLink();
}

void RulesWindow::ShowNetworkLink() {
  const QString caption = networkText_->isHidden() ? tr("ネットワーク対戦の遊び方（Alt+N）") : tr("図に戻る（Alt+N）");
  networkLink_->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
}

void RulesWindow::ToggleNetworkPassage() {
  const bool show = networkText_->isHidden();
  for (QLabel* picture : pictures_) picture->setVisible(!show);
  networkText_->setVisible(show);
  ShowNetworkLink();
}

}  // namespace kolmaret
