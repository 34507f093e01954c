// SPDX-License-Identifier: MIT
// The rules window: its exact text, its design and colours, its pictures and network page.
#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtTest>
#include <functional>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/dialogs/rules_window.h"
#include "ui/design/fonts.h"
#include "ui/design/window_icon.h"

using kolmaret::kTwipsPerPixel;
using kolmaret::MainWindow;
using kolmaret::testing::Control;
using kolmaret::testing::GameWindow;
using kolmaret::testing::PixelRect;
using kolmaret::testing::Pixels;
using kolmaret::testing::SameColour;
using kolmaret::testing::VerifyCloseBoxOnly;
using kolmaret::testing::WhenModalShows;

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kPureGreen(0, 255, 0);

// The seven lines of the rules, built from their code points so that every
// ideographic space is counted rather than copied.
QStringList RulesLines() {
  const QChar space(0x3000);
  return {
      QStringLiteral("自分の番の時に次のいずれかのことを行う。"),
      QStringLiteral("自分の駒が５つ並べば勝ち。"),
      space + QStringLiteral("１．自分の駒をあいているマスに置く。"),
      space + QStringLiteral("２．いずれかの盤を上、下、右、左に動かす。（上の盤も動く）"),
      space + QStringLiteral("３．いずれかの盤を左、右に９０度回転させる。（上の盤も動く）"),
      QString(25, space) + QStringLiteral("［オプションルール］"),
      QStringLiteral("※相手が移動・回転させた盤を続けて移動・回転はできない。"),
  };
}

// Opens the rules window through the Help menu and runs `inspect` while it
// shows; then closes it with the close box, so a failed check never leaves
// exec() waiting.
void WithRulesWindow(MainWindow& window, std::function<void(QDialog*)> inspect) {
  bool shown = false;
  WhenModalShows([&](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    shown = dialog != nullptr && dialog->objectName() == QStringLiteral("Form3");
    if (shown) inspect(dialog);
    if (modal->isVisible()) modal->close();
  });
  window.findChild<QAction*>(QStringLiteral("メニュールール"))->trigger();
  QVERIFY2(shown, "the Help menu's rules item opened no rules window");
}

QImage Grab(QWidget* widget) { return widget->grab().toImage(); }

}  // namespace

class RulesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void rulesTextIsTheDesignsBytes();
  void textBoxShowsTheSevenLines();
  void windowIsFixedModalWithCloseBoxOnly();
  void titleIsGreenOnLightYellow();
  void controlsStandWhereTheDesignPutsThem_data();
  void controlsStandWhereTheDesignPutsThem();
  void picturesShowAtNaturalSize_data();
  void picturesShowAtNaturalSize();
  void opensATenthIntoTheMainWindow();
  void escapeLeavesTheWindowOpen();
  void eachOpeningStartsFromTheDesign();
  void gameGoesOnUnchangedAfterClosing();
  void keysLineFitsUnderThePicturesInBothLanguages();
  void networkPassageTakesThePicturesPlaceAndGivesItBack();
};

void RulesWindowTest::rulesTextIsTheDesignsBytes() {
  QByteArray expected;
  for (const QString& line : RulesLines()) expected += line.toUtf8() + "\r\n";
  const QByteArray actual(kolmaret::kRulesText.data(), static_cast<qsizetype>(kolmaret::kRulesText.size()));
  QCOMPARE(actual, expected);
}

void RulesWindowTest::textBoxShowsTheSevenLines() {
  GameWindow game;
  WithRulesWindow(game.window, [](QDialog* dialog) {
    auto* rulesText = Control<QTextEdit>(dialog, "Text1");
    QVERIFY(rulesText != nullptr);
    QCOMPARE(rulesText->font(), kolmaret::DesignFont(kolmaret::kGothicFamily, 18, true));
    const QTextDocument* document = rulesText->document();
    // Seven lines, each ended by a break, leave an empty eighth paragraph.
    QCOMPARE(document->blockCount(), 8);
    QVERIFY(document->lastBlock().text().isEmpty());

    // Each line shows whole, on one line of the box and inside it: the
    // heading is not broken in two, and the last line is not cut off.
    const QStringList lines = RulesLines();
    const int visibleHeight = rulesText->viewport()->height();
    for (int line = 0; line < lines.size(); ++line) {
      const QTextBlock block = document->findBlockByNumber(line);
      QCOMPARE(block.text(), lines[line]);
      QCOMPARE(block.layout()->lineCount(), 1);
      QVERIFY2(document->documentLayout()->blockBoundingRect(block).bottom() <= visibleHeight,
               qPrintable(QStringLiteral("line %1 falls out of the box").arg(line + 1)));
    }

    // The box is light yellow: look right of the short second line.
    const QRect line2 = rulesText->cursorRect(QTextCursor(document->findBlockByNumber(1)));
    const QPoint blank(rulesText->viewport()->width() * 4 / 5, line2.center().y());
    QVERIFY(SameColour(Grab(rulesText->viewport()).pixelColor(blank), kLightYellow));
  });
}

void RulesWindowTest::windowIsFixedModalWithCloseBoxOnly() {
  GameWindow game;
  WithRulesWindow(game.window, [](QDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ルールの説明"));
    QVERIFY(dialog->isModal());
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->size(), QSize(701, 510));  // 10515 × 7650 twips
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    VerifyCloseBoxOnly(dialog);
    QCOMPARE(dialog->windowIcon().pixmap(32).toImage(), kolmaret::WindowIcon().pixmap(32).toImage());
    QVERIFY(dialog->findChildren<QAbstractButton*>().isEmpty());
    // Left of the title and right of the pictures only the window shows.
    const QImage window = Grab(dialog);
    for (const QPoint at : {QPoint(4, 4), QPoint(695, 500), QPoint(30, 400)}) {
      QVERIFY2(SameColour(window.pixelColor(at), kLightYellow),
               qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
    }
  });
}

void RulesWindowTest::titleIsGreenOnLightYellow() {
  GameWindow game;
  WithRulesWindow(game.window, [](QDialog* dialog) {
    auto* heading = Control<QLabel>(dialog, "Label1");
    QVERIFY(heading != nullptr);
    QCOMPARE(heading->text(), QStringLiteral("KOLMARETのルール"));
    QCOMPARE(heading->font(), kolmaret::DesignFont(kolmaret::kGothicFamily, 36, true, true));
    QVERIFY(heading->alignment().testFlag(Qt::AlignHCenter));

    // The label is transparent over the window: its corner is the window's
    // colour, and the title is drawn in pure green.
    const QImage title = Grab(dialog).copy(heading->geometry());
    QVERIFY(SameColour(title.pixelColor(0, 0), kLightYellow));
    int green = 0;
    for (int y = 0; y < title.height(); ++y) {
      for (int x = 0; x < title.width(); ++x) green += title.pixelColor(x, y) == kPureGreen ? 1 : 0;
    }
    QVERIFY2(green > 100, qPrintable(QStringLiteral("%1 pure green pixels").arg(green)));
  });
}

void RulesWindowTest::controlsStandWhereTheDesignPutsThem_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");

  QTest::newRow("Label1") << "Label1" << PixelRect(1800, 240, 6855, 615);
  QTest::newRow("Text1") << "Text1" << PixelRect(120, 1200, 10215, 2655);
  QTest::newRow("Image1") << "Image1" << QRect(64, 280, 277, 200);   // 960, 4200 twips
  QTest::newRow("Image2") << "Image2" << QRect(376, 280, 266, 200);  // 5640, 4200 twips
}

void RulesWindowTest::controlsStandWhereTheDesignPutsThem() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);

  GameWindow game;
  WithRulesWindow(game.window, [&](QDialog* dialog) {
    auto* control = Control<QWidget>(dialog, name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget(), dialog);
    QCOMPARE(control->geometry(), geometry);
  });
}

void RulesWindowTest::picturesShowAtNaturalSize_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("resource");
  QTest::addColumn<QSize>("size");

  QTest::newRow("screenshot") << "Image1" << ":/rules/board_screenshot.jpg" << QSize(277, 200);
  QTest::newRow("wooden set") << "Image2" << ":/rules/wooden_set.jpg" << QSize(266, 200);
}

void RulesWindowTest::picturesShowAtNaturalSize() {
  QFETCH(QString, name);
  QFETCH(QString, resource);
  QFETCH(QSize, size);

  const QImage picture(resource);
  QCOMPARE(picture.size(), size);

  GameWindow game;
  WithRulesWindow(game.window, [&](QDialog* dialog) {
    auto* view = Control<QLabel>(dialog, name);
    QVERIFY(view != nullptr);
    QCOMPARE(view->pixmap().size(), size);
    // Unscaled, each pixel of the picture lands on its own pixel of the view.
    const QImage shown = Grab(dialog).copy(view->geometry());
    QCOMPARE(shown.size(), size);
    for (const QPoint at : {QPoint(0, 0), QPoint(size.width() / 3, size.height() / 2),
                            QPoint(size.width() - 1, size.height() - 1)}) {
      QCOMPARE(shown.pixelColor(at), picture.pixelColor(at));
    }
  });
}

void RulesWindowTest::opensATenthIntoTheMainWindow() {
  GameWindow game;
  game.window.move(37, 23);
  QTRY_COMPARE(game.window.frameGeometry().topLeft(), QPoint(37, 23));
  const QRect frame = game.window.frameGeometry();
  // Left + Width \ 10 and Top + Height \ 10, in whole twips.
  const QPoint expected(frame.x() + Pixels(frame.width() * kTwipsPerPixel / 10), frame.y() + Pixels(frame.height() * kTwipsPerPixel / 10));
  QPoint opened;
  WithRulesWindow(game.window, [&](QDialog* dialog) { opened = dialog->frameGeometry().topLeft(); });
  QCOMPARE(opened, expected);
}

void RulesWindowTest::escapeLeavesTheWindowOpen() {
  GameWindow game;
  WithRulesWindow(game.window, [](QDialog* dialog) {
    QWidget* focus = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
  });
}

void RulesWindowTest::eachOpeningStartsFromTheDesign() {
  GameWindow game;
  WithRulesWindow(game.window, [](QDialog* dialog) {
    auto* rulesText = Control<QTextEdit>(dialog, "Text1");
    rulesText->setFocus();
    QTest::keyClicks(rulesText, QStringLiteral("typed"));
    QVERIFY(rulesText->toPlainText().contains(QStringLiteral("typed")));
  });
  WithRulesWindow(game.window, [](QDialog* dialog) {
    const QString shown = Control<QTextEdit>(dialog, "Text1")->toPlainText();
    QCOMPARE(shown, RulesLines().join(QLatin1Char('\n')) + QLatin1Char('\n'));
  });
}

void RulesWindowTest::gameGoesOnUnchangedAfterClosing() {
  GameWindow game;
  game.Start();
  game.ClickBaseCell(1, 1);  // red
  game.ClickBaseCell(2, 1);  // blue
  game.ClickBaseCell(3, 1);  // red
  const kolmaret::GameState before = game.window.State();
  QCOMPARE(before.CurrentPlayer, 2);
  const QImage board = game.Snapshot();

  WithRulesWindow(game.window, [](QDialog*) {});

  QVERIFY(game.window.State() == before);
  QCOMPARE(game.Snapshot(), board);
  QVERIFY(!game.window.findChild<QMenu*>(QStringLiteral("メニューオプション"))->menuAction()->isEnabled());
  // Blue is still to move, and the board still answers.
  game.ClickBaseCell(4, 1);
  QCOMPARE(game.window.State().Cells(1, 4, 1), game.window.Settings().PlayerColour(2));
  QCOMPARE(game.window.State().CurrentPlayer, 1);
}

// The keys' line keeps to the strip under the pictures, clear of the
// window's corners, and shows whole in Japanese and in English.
void RulesWindowTest::keysLineFitsUnderThePicturesInBothLanguages() {
  GameWindow game;
  for (const char* language : {"メニュー英語", "メニュー日本語"}) {
    game.window.findChild<QAction*>(QString::fromUtf8(language))->trigger();
    WithRulesWindow(game.window, [](QDialog* dialog) {
      auto* keys = Control<QLabel>(dialog, "KeysLine");
      QVERIFY(keys != nullptr && keys->isVisible());
      QVERIFY(!keys->text().isEmpty());
      for (const char* picture : {"Image1", "Image2"}) {
        QVERIFY(!keys->geometry().intersects(Control<QLabel>(dialog, picture)->geometry()));
      }
      QVERIFY(!keys->geometry().contains(QPoint(695, 500)));
      QVERIFY(keys->fontMetrics().horizontalAdvance(keys->text()) <= keys->width());
    });
  }
}

// The network passage waits behind a link in the strip under the rules' box,
// so the design stays as it was: a click on the link shows the passage whole
// where the pictures were, and Alt+N brings the pictures back; in Japanese
// and in English.
void RulesWindowTest::networkPassageTakesThePicturesPlaceAndGivesItBack() {
  GameWindow game;
  for (const char* language : {"メニュー英語", "メニュー日本語"}) {
    game.window.findChild<QAction*>(QString::fromUtf8(language))->trigger();
    WithRulesWindow(game.window, [](QDialog* dialog) {
      auto* link = Control<QLabel>(dialog, "NetworkLink");
      auto* passage = Control<QLabel>(dialog, "NetworkText");
      auto* keys = Control<QLabel>(dialog, "KeysLine");
      const QList<QLabel*> pictures{Control<QLabel>(dialog, "Image1"), Control<QLabel>(dialog, "Image2")};
      QVERIFY(link != nullptr && passage != nullptr);
      QVERIFY(link->isVisible() && passage->isHidden());
      for (QWidget* other : {static_cast<QWidget*>(Control<QTextEdit>(dialog, "Text1")), static_cast<QWidget*>(keys),
                             static_cast<QWidget*>(pictures[0]), static_cast<QWidget*>(pictures[1])}) {
        QVERIFY2(!link->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
      }
      const QString words = QTextDocumentFragment::fromHtml(link->text()).toPlainText();
      QVERIFY(link->fontMetrics().horizontalAdvance(words) <= link->contentsRect().width());

      const QString offer = link->text();
      QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->fontMetrics().horizontalAdvance(words) / 2, link->height() / 2));
      QTRY_VERIFY(passage->isVisible());
      for (QLabel* picture : pictures) QVERIFY(picture->isHidden());
      QVERIFY(link->text() != offer);
      QVERIFY(passage->text().contains(QStringLiteral("TCP 47286")));
      QVERIFY(passage->text().contains(QStringLiteral("UDP 47287")));
      // Whole: its wrapped lines end inside it, above the keys' line.
      QVERIFY2(passage->heightForWidth(passage->width()) <= passage->height(),
               qPrintable(QStringLiteral("needs %1 px of %2").arg(passage->heightForWidth(passage->width())).arg(passage->height())));
      QVERIFY(passage->geometry().bottom() < keys->geometry().top());
      QVERIFY(passage->geometry().left() >= pictures[0]->geometry().left());
      QVERIFY(passage->geometry().right() <= pictures[1]->geometry().right());

      QVERIFY(QTest::qWaitForWindowActive(dialog));
      QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
      QTRY_VERIFY(passage->isHidden());
      for (QLabel* picture : pictures) QVERIFY(picture->isVisible());
      QCOMPARE(link->text(), offer);
    });
  }
}

KOLMARET_QTEST_MAIN(RulesWindowTest)
#include "rules_window_test.moc"
