// SPDX-License-Identifier: MIT
#include "ui/dialogs/rules_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "ui/dialogs/placement.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_icon.h"

namespace kolmaret {

namespace {

constexpr int kClientWidth = 10515;
constexpr int kClientHeight = 7650;
constexpr QColor kLightYellow{255, 255, 192};
constexpr QColor kTitleGreen{0, 255, 0};
constexpr double kRulesPoints = 18;
constexpr int kTextMargin = 2;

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
  captions_.AddTitle(this, QT_TRANSLATE_NOOP("kolmaret::RulesWindow", "ルールの説明"));
  setWindowIcon(WindowIcon());
  setFixedSize(Px(kClientWidth), Px(kClientHeight));
  SetColour(this, QPalette::Window, kLightYellow);
  setAutoFillBackground(true);
  CreateTitle();
  CreateRulesText();
  CreatePictures();
  CreateKeysLine();
  if (mainWindow != nullptr) PlaceBelowMainWindow(this, mainWindow);
}

void RulesWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    ShowRulesText();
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
  captions_.Add(title, QT_TRANSLATE_NOOP("kolmaret::RulesWindow", "KOLMARETのルール"));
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
  rulesText_->setPlainText(QCoreApplication::translate("kolmaret::RulesWindow", kRulesText.data()));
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
  captions_.Add(keys, QT_TRANSLATE_NOOP("kolmaret::RulesWindow",
                                        "キー：矢印でカーソル移動、Enter/Spaceで置く、2～5で盤を選び Shift+矢印で移動、[ ] で回転、Tabでボタンへ"));
}

void RulesWindow::CreatePictures() {
  MakePicture(this, "Image1", QStringLiteral(":/rules/board_screenshot.jpg"), 960, 4200);
  MakePicture(this, "Image2", QStringLiteral(":/rules/wooden_set.jpg"), 5640, 4200);
}

}  // namespace kolmaret
