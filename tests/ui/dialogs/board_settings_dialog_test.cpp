// SPDX-License-Identifier: MIT
// The board settings dialog: its design, its keys, OK and the close box.
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "dialogs/design_controls.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/dialogs/board_settings_dialog.h"
#include "ui/design/fonts.h"
#include "ui/board/board_view.h"
#include "ui/app/main_window.h"
#include "ui/design/twips.h"

using kolmaret::MainWindow;
using kolmaret::BoardSettingsDialog;
using kolmaret::Layout;
using kolmaret::GameSetup;
using kolmaret::Rotation;
using kolmaret::TwipsRect;
using kolmaret::testing::Click;
using kolmaret::testing::Control;
using kolmaret::testing::FakePlatform;
using kolmaret::testing::VerifyCloseBoxOnly;
using kolmaret::testing::WhenModalShows;

namespace {

// Opens the board settings dialog through its menu item and runs `inspect`
// while it shows; closes it with the close box unless `inspect` closed it,
// so a failed check never leaves exec() waiting.
void WithBoardSettings(MainWindow& window, std::function<void(QDialog*)> inspect) {
  // The type check comes after the close, so a wrong dialog is still closed before the test fails.
  WhenModalShows([inspect](QWidget* shown) {
    auto* dialog = qobject_cast<QDialog*>(shown);
    const bool isBoardSettings = dialog != nullptr && dialog->objectName() == QStringLiteral("Form2");
    if (isBoardSettings) inspect(dialog);
    // OK or the close box used inside `inspect` has already hidden the dialog, so it is not closed
    // a second time.
    if (shown->isVisible()) shown->close();
    QVERIFY(isBoardSettings);
  });
  // trigger() returns only when the modal dialog has closed.
  window.findChild<QAction*>(QStringLiteral("メニュー盤設定"))->trigger();
}

QRadioButton* Option(QWidget* dialog, const char* name) { return Control<QRadioButton>(dialog, name); }

// Clicks an option button on its caption, the way a player picks it.
void Choose(QRadioButton* option) {
  QVERIFY(option != nullptr);
  // If the null check fails, QVERIFY returns before the click.
  Click(option, QPoint(option->width() / 4, option->height() / 2));
  QVERIFY(option->isChecked());
}

// The names come in the fixed order Option1 to Option4, so expected lists must follow that order.
// Each frame holds one exclusive pair, which gives one name from each.
QStringList CheckedOptions(QWidget* dialog) {
  QStringList checked;
  for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
    if (Option(dialog, name)->isChecked()) checked << QString::fromUtf8(name);
  }
  return checked;
}

}  // namespace

// Every test except opensATenthIntoTheMainWindow opens the dialog through the main window's menu
// and checks it while it shows.
class BoardSettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsFollowTheDesign_data();
  void controlsFollowTheDesign();
  void windowIsFixedWithCloseBoxOnly();
  void tabOrderFollowsTheDesign();
  void opensWithStoredSettingsSelected_data();
  void opensWithStoredSettingsSelected();
  void okWritesSettingsThatTakeEffectAtNextStart();
  void closeBoxCancels();
  void onlyAFocusedOkAnswersTheKeyboard_data();
  void onlyAFocusedOkAnswersTheKeyboard();
  void opensATenthIntoTheMainWindow_data();
  void opensATenthIntoTheMainWindow();
  void opensATenthIntoTheShownMainWindow();
};

// Rectangles are in twips from the control's parent: Option3's left of 240 is measured inside
// Frame2, not from Form2.
void BoardSettingsDialogTest::controlsFollowTheDesign_data() {
  kolmaret::testing::AddDesignControlColumns();
  constexpr double kDesign = 20.25;
  constexpr double kDialogs = 0;
  QTest::newRow("Frame1") << "Frame1" << "QGroupBox" << "Form2" << "盤スタート位置" << QRect(120, 120, 3975, 2295) << kDesign;
  QTest::newRow("Option1") << "Option1" << "QRadioButton" << "Frame1" << "fig.A（左下角）" << QRect(360, 600, 3495, 495)
                           << kDesign;
  QTest::newRow("Option2") << "Option2" << "QRadioButton" << "Frame1" << "fig.B（右下左上）"
                           << QRect(360, 1320, 3495, 495) << kDesign;
  QTest::newRow("Command1") << "Command1" << "QPushButton" << "Form2" << "OK" << QRect(6360, 2640, 1095, 375) << kDialogs;
  QTest::newRow("Frame2") << "Frame2" << "QGroupBox" << "Form2" << "盤の回転" << QRect(4320, 120, 3135, 2295) << kDesign;
  QTest::newRow("Option3") << "Option3" << "QRadioButton" << "Frame2" << "回転可" << QRect(240, 600, 1935, 495) << kDesign;
  QTest::newRow("Option4") << "Option4" << "QRadioButton" << "Frame2" << "回転不可" << QRect(240, 1320, 2415, 495)
                           << kDesign;
}

void BoardSettingsDialogTest::controlsFollowTheDesign() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // VerifyDesignControl works on the current data row, so each row is checked with its own opening
  // of the dialog.
  WithBoardSettings(window, [](QDialog* dialog) { kolmaret::testing::VerifyDesignControl(dialog); });
}

void BoardSettingsDialogTest::windowIsFixedWithCloseBoxOnly() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  WithBoardSettings(window, [](QDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ゲームの設定"));
    QVERIFY(dialog->isModal());
    // At 15 twips per pixel, 7575 × 3180 twips gives 505 × 212 pixels.
    QCOMPARE(dialog->size(), QSize(505, 212));  // 7575 × 3180 twips
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    VerifyCloseBoxOnly(dialog);
    auto* ok = Control<QPushButton>(dialog, "Command1");
    // Neither default nor autoDefault, so Enter pressed on an option does not press OK (see
    // onlyAFocusedOkAnswersTheKeyboard).
    QVERIFY(!ok->isDefault());
    QVERIFY(!ok->autoDefault());
  });
}

void BoardSettingsDialogTest::tabOrderFollowsTheDesign() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  WithBoardSettings(window, [](QDialog* dialog) {
    const QStringList design{"Frame1", "Option1", "Option2", "Command1", "Frame2", "Option3", "Option4"};
    QStringList chain;
    QWidget* widget = Control<QWidget>(dialog, "Frame1");
    // Widgets outside the design list are skipped. The walk ends back at Frame1 or after 14 names,
    // so a chain that never returns to Frame1 still ends.
    do {
      if (design.contains(widget->objectName())) chain << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != Control<QWidget>(dialog, "Frame1") && chain.size() < 2 * design.size());
    QCOMPARE(chain, design);
  });
}

void BoardSettingsDialogTest::opensWithStoredSettingsSelected_data() {
  QTest::addColumn<Layout>("layout");
  QTest::addColumn<Rotation>("rotation");
  QTest::addColumn<QStringList>("checked");

  // These defaults are the settings a fresh window starts with, as closeBoxCancels also expects.
  QTest::newRow("defaults: fig.A, no rotation") << Layout::FigA << Rotation::NotAllowed
                                                << QStringList{"Option1", "Option4"};
  QTest::newRow("fig.B, rotation") << Layout::FigB << Rotation::Allowed << QStringList{"Option2", "Option3"};
  QTest::newRow("fig.A, rotation") << Layout::FigA << Rotation::Allowed << QStringList{"Option1", "Option3"};
}

void BoardSettingsDialogTest::opensWithStoredSettingsSelected() {
  QFETCH(Layout, layout);
  QFETCH(Rotation, rotation);
  QFETCH(QStringList, checked);

  FakePlatform platform;
  MainWindow window(platform.Get());
  // Each ChangeSettings call changes one field and leaves the other as stored.
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.StartLayout = layout; });
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.RotationRule = rotation; });
  WithBoardSettings(window, [&](QDialog* dialog) { QCOMPARE(CheckedOptions(dialog), checked); });
}

void BoardSettingsDialogTest::okWritesSettingsThatTakeEffectAtNextStart() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // This is recorded to show that choosing settings alone leaves the board where it was.
  const QPointF tier2Before = window.Board()->FrameRect(2).topLeft();

  WithBoardSettings(window, [](QDialog* dialog) {
    Choose(Option(dialog, "Option2"));
    Choose(Option(dialog, "Option3"));
    Click(Control<QPushButton>(dialog, "Command1"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
  });
  QCOMPARE(window.Settings().StartLayout, Layout::FigB);
  QCOMPARE(window.Settings().RotationRule, Rotation::Allowed);

  // Nothing changes on the board until a game starts.
  QCOMPARE(window.Board()->FrameRect(2).topLeft(), tier2Before);
  // The first Label3 is hidden before any game has started.
  QVERIFY(Control<QWidget>(&window, "Label3", 0)->isHidden());

  // Only starting a game applies the stored layout: tier 2 moves, and all eight Label3 and the
  // first Label2 show.
  window.findChild<QAction*>(QStringLiteral("メニュー開始"))->trigger();
  QCOMPARE(window.State().TierX(2), 2);  // fig. B: tier 2 in from the lower right
  QCOMPARE(window.State().TierY(2), 2);
  QVERIFY(window.Board()->FrameRect(2).topLeft() != tier2Before);
  for (int index = 0; index < 8; ++index) QVERIFY(!Control<QWidget>(&window, "Label3", index)->isHidden());
  QVERIFY(!Control<QWidget>(&window, "Label2", 0)->isHidden());
}

void BoardSettingsDialogTest::closeBoxCancels() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  WithBoardSettings(window, [](QDialog* dialog) {
    Choose(Option(dialog, "Option2"));
    Choose(Option(dialog, "Option3"));
    // Closing through the close box discards the choices just made.
    dialog->close();
    QVERIFY(!dialog->isVisible());
  });
  QCOMPARE(window.Settings().StartLayout, Layout::FigA);
  QCOMPARE(window.Settings().RotationRule, Rotation::NotAllowed);
  // Reopening shows the stored settings, not the choices left when it closed, so the dialog reads
  // the settings each time it opens.
  WithBoardSettings(window, [](QDialog* dialog) {
    QCOMPARE(CheckedOptions(dialog), (QStringList{"Option1", "Option4"}));
  });
}

void BoardSettingsDialogTest::onlyAFocusedOkAnswersTheKeyboard_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("pressesOk");

  // In every Esc row the dialog stays open; only Return on a focused OK closes it.
  QTest::newRow("Esc on an option") << "Option2" << int(Qt::Key_Escape) << false;
  QTest::newRow("Esc on OK") << "Command1" << int(Qt::Key_Escape) << false;
  QTest::newRow("Enter on an option") << "Option2" << int(Qt::Key_Return) << false;
  QTest::newRow("keypad Enter on an option") << "Option2" << int(Qt::Key_Enter) << false;
  QTest::newRow("Enter on OK") << "Command1" << int(Qt::Key_Return) << true;
}

void BoardSettingsDialogTest::onlyAFocusedOkAnswersTheKeyboard() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(bool, pressesOk);

  FakePlatform platform;
  MainWindow window(platform.Get());
  WithBoardSettings(window, [&](QDialog* dialog) {
    // Option2 is picked first so that a press of OK shows up as FigB in the settings.
    Choose(Option(dialog, "Option2"));
    auto* target = Control<QWidget>(dialog, focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    // The dialog stays visible unless the key pressed OK.
    QCOMPARE(dialog->isVisible(), !pressesOk);
  });
  // Settings change only when OK accepts the dialog.
  QCOMPARE(window.Settings().StartLayout, pressesOk ? Layout::FigB : Layout::FigA);
}

void BoardSettingsDialogTest::opensATenthIntoTheMainWindow_data() {
  QTest::addColumn<QRect>("mainWindow");
  QTest::addColumn<QPoint>("expected");

  // A tenth is taken in whole twips before rounding back to pixels, so a
  // width ending in 5 rounds down: 1015 px = 15225 twips, \ 10 = 1522 twips,
  // 101.47 px.
  QTest::newRow("tenths rounding up") << QRect(100, 50, 1016, 776) << QPoint(100 + 102, 50 + 78);
  // For the first row, 1016 px is 15240 twips, a tenth is 1524 twips, or 101.6 px, which rounds to
  // 102. The height 776 gives 1164 twips, 77.6 px, which rounds to 78.
  QTest::newRow("tenths ending in 5") << QRect(100, 50, 1015, 775) << QPoint(100 + 101, 50 + 77);
  // The offset is added to the main window's position, so negative coordinates give the same 102
  // and 78.
  QTest::newRow("left of the primary screen") << QRect(-1200, -30, 1016, 776) << QPoint(-1200 + 102, -30 + 78);
}

void BoardSettingsDialogTest::opensATenthIntoTheMainWindow() {
  QFETCH(QRect, mainWindow);
  QFETCH(QPoint, expected);

  // An unshown plain widget is enough: the dialog places itself from its parent's geometry when it
  // is built.
  QWidget host;
  host.setGeometry(mainWindow);
  GameSetup settings;
  BoardSettingsDialog dialog(settings, &host);
  QCOMPARE(dialog.pos(), expected);
}

void BoardSettingsDialogTest::opensATenthIntoTheShownMainWindow() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // A shown window has a frame, so offsets are measured between the frame corners of both windows.
  window.move(40, 30);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QRect frame = window.frameGeometry();
  WithBoardSettings(window, [frame](QDialog* dialog) {
    const QPoint offset = dialog->frameGeometry().topLeft() - frame.topLeft();
    QCOMPARE(offset.x(), qRound(frame.width() / 10.0));
    // The vertical offset may differ from a tenth of the frame height by up to half a pixel; the
    // horizontal one must match the rounded tenth exactly.
    QVERIFY(qAbs(offset.y() - frame.height() / 10.0) <= 0.5);
  });
}

KOLMARET_QTEST_MAIN(BoardSettingsDialogTest)
#include "board_settings_dialog_test.moc"
