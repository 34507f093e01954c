// SPDX-License-Identifier: MIT
// Japanese by default, English throughout once chosen, and the same files in either language.
#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>
#include <memory>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/dialogs/board_settings_dialog.h"
#include "ui/dialogs/rules_window.h"
#include "ui/dialogs/piece_colour_dialog.h"
#include "ui/dialogs/players_dialog.h"
#include "ui/language/language.h"
#include "ui/dialogs/move_list_window.h"
#include "record/record_file.h"
#include "ui/storage/game_file.h"

// Checks that the interface starts in Japanese whatever the system locale, that choosing English
// changes every text a player sees and choosing Japanese brings each one back unchanged, and that
// switching never alters the game. It also checks that English texts fit their fixed controls and
// that saved files and records are byte-identical in both languages. Helpers collect each shown
// text with a path of object names, so a Unicode range check can find Japanese and lists taken in
// each language can be paired by index. The Dialogs helper opens the four dialogs without waiting
// on them, so they can be read alongside the main window and move list. cleanup stores Japanese
// again after each test.
Q_DECLARE_METATYPE(kolmaret::Language)

namespace kolmaret::testing {

namespace {

// Kana, the CJK ideographs and their punctuation, and the full-width forms.
bool HasJapanese(const QString& text) {
  // Static, so the pattern is compiled only once across every call.
  static const QRegularExpression kJapanese(
      QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{4dbf}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
  return text.contains(kJapanese);
}

// Where is a path of object names that pairs the same control across languages and names it in
// failure messages.
struct ShownText {
  QString where;
  QString text;
};

// Walks submenus recursively, extending the path with each submenu's object name; separators and
// hidden actions show nothing and are skipped.
void AddMenuTexts(QMenu* menu, const QString& where, QList<ShownText>& texts) {
  texts.append({where, menu->title()});
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    if (action->menu() != nullptr) {
      AddMenuTexts(action->menu(), where + u'/' + action->menu()->objectName(), texts);
    } else {
      texts.append({where + u'/' + action->objectName(), action->text()});
    }
  }
}

// Every text `window` shows a player: its title, its menus and whatever its
// visible controls say.
QList<ShownText> TextsOf(QWidget* window) {
  // Order is title, then menus, then children in findChildren order; the switching test compares
  // lists by index, so this order must not depend on the language.
  QList<ShownText> texts{{window->objectName() + QStringLiteral(" title"), window->windowTitle()}};
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    for (QAction* action : main->menuBar()->actions()) AddMenuTexts(action->menu(), action->menu()->objectName(), texts);
  }
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Only controls that would be visible with the window count as shown.
    if (!widget->isVisibleTo(window)) continue;
    const QString where = window->objectName() + u'/' + widget->objectName();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts.append({where, label->text()});
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts.append({where, button->text()});
    if (auto* group = qobject_cast<QGroupBox*>(widget)) texts.append({where, group->title()});
    if (auto* box = qobject_cast<QTextEdit*>(widget)) texts.append({where, box->toPlainText()});
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int item = 0; item < combo->count(); ++item) texts.append({where, combo->itemText(item)});
    }
    // Each column adds its header and then every cell in that column; every header and cell item
    // must exist.
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
      for (int column = 0; column < table->columnCount(); ++column) {
        texts.append({where, table->horizontalHeaderItem(column)->text()});
        for (int row = 0; row < table->rowCount(); ++row) texts.append({where, table->item(row, column)->text()});
      }
    }
  }
  return texts;
}

// Collects into `texts` what the next message box says, then closes it,
// which cancels it.
void TextsOfNextBox(QList<ShownText>& texts) {
  // Must be registered before the call that opens the box. The collected texts replace anything
  // already in the list.
  WhenModalShows([&texts](QWidget* box) {
    texts = TextsOf(box);
    box->close();
  });
}

// No two items of a menu share an access key.
void VerifyAccessKeys(QMenu* menu) {
  QSet<QChar> keys;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    // The character after the first ampersand is the access key; it is lowercased so keys that
    // differ only in case still count as duplicates. Each submenu gets its own set.
    const qsizetype at = action->text().indexOf(u'&');
    QVERIFY2(at >= 0 && at + 1 < action->text().size(), qPrintable(action->text()));
    const QChar key = action->text().at(at + 1).toLower();
    QVERIFY2(!keys.contains(key), qPrintable(action->text()));
    keys.insert(key);
    if (action->menu() != nullptr) VerifyAccessKeys(action->menu());
  }
}

void VerifyNoJapanese(const QList<ShownText>& texts) {
  for (const ShownText& shown : texts) {
    QVERIFY2(!HasJapanese(shown.text), qPrintable(shown.where + QStringLiteral(": ") + shown.text));
  }
}

// Removes each ampersand not followed by another, leaving the text as drawn: "開始(&S)" becomes
// "開始(S)", and "A&&B" becomes "A&B".
QString Plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// Fails unless the single-line text fits `width` pixels of `widget`'s font.
void VerifyFits(const QWidget* widget, const QString& text, int width) {
  // Measured in the widget's own font, with access-key markers dropped because they are not drawn.
  const int needed = widget->fontMetrics().horizontalAdvance(Plain(text));
  QVERIFY2(needed <= width, qPrintable(QStringLiteral("%1 \"%2\" needs %3 px of %4")
                                           .arg(widget->objectName(), text)
                                           .arg(needed)
                                           .arg(width)));
}

// Every fixed control's text fits the control: labels and buttons their
// contents, options their sizeHint (box and text), group boxes their title
// row, combo boxes their edit field, and the rules box its seven lines.
void VerifyNothingClipped(QWidget* window) {
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window)) continue;
    // The game's name is not translated: it is set in the design's title
    // font, whose stand-in runs a little past the label in every language.
    if (widget->objectName() == QStringLiteral("Label5")) continue;
    // Labels with no text are skipped.
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
      VerifyFits(label, label->text(), label->contentsRect().width());
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      // A radio button's size hint covers its indicator as well as its text, so the whole hint
      // must fit its width.
      QVERIFY2(option->sizeHint().width() <= option->width(), qPrintable(option->objectName() + u' ' + option->text()));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      VerifyFits(button, button->text(), button->width() - 8);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      VerifyFits(group, group->title(), group->width() - 16);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      // The style's edit-field rectangle leaves out the drop-down arrow, so each item must fit the
      // space actually left for text.
      const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      for (int item = 0; item < combo->count(); ++item) VerifyFits(combo, combo->itemText(item), field.width());
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
      const QHeaderView* header = table->horizontalHeader();
      for (int column = 0; column < table->columnCount(); ++column) {
        // Each header section must be at least as wide as the size it would ask for its own text.
        QVERIFY2(header->sectionSizeHint(column) <= header->sectionSize(column), qPrintable(table->horizontalHeaderItem(column)->text()));
      }
    } else if (auto* box = qobject_cast<QTextEdit*>(widget)) {
      QTextDocument* document = box->document();
      for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty()) continue;  // after the last line break
        // Each non-empty block must lay out as one line whose bottom lies inside the viewport, so
        // every line shows unwrapped without scrolling.
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(QStringLiteral("wraps: ") + block.text()));
        const QRectF line = document->documentLayout()->blockBoundingRect(block);
        QVERIFY2(line.bottom() <= box->viewport()->height(), qPrintable(QStringLiteral("falls out: ") + block.text()));
      }
    }
  }
}

// The main window's dialogs, shown as their menus show them but without
// waiting for them, so that a test can look at them all at once.
struct Dialogs {
  // Each dialog takes the window as parent and is shown without exec, so construction returns at
  // once with all four open.
  explicit Dialogs(MainWindow& window)
      : boardSettings(window.Settings(), &window),
        rules(&window),
        pieceColours(window.Settings(), &window),
        players(window.Model().GetPlayers(), &window) {
    for (QDialog* dialog : All()) dialog->show();
  }
  // The fixed order keeps text lists comparable between languages.
  std::array<QDialog*, 4> All() { return {&boardSettings, &rules, &pieceColours, &players}; }

  BoardSettingsDialog boardSettings;
  RulesWindow rules;
  PieceColourDialog pieceColours;
  PlayersDialog players;
};

// The texts of the main window, its move list and its dialogs.
QList<ShownText> EverythingShown(GameWindow& table, Dialogs& dialogs) {
  // Main window, then move list, then dialogs in All order; the index-by-index comparison relies
  // on this order.
  QList<ShownText> texts = TextsOf(&table.window);
  texts += TextsOf(table.window.MoveList());
  for (QDialog* dialog : dialogs.All()) texts += TextsOf(dialog);
  return texts;
}

// Posted LanguageChange events are flushed at once, so each widget has retranslated before the
// test reads it.
void Choose(GameWindow& table, Language language) {
  table.Action(language == Language::English ? "メニュー英語" : "メニュー日本語")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // A fresh settings folder: nothing stored by an earlier run counts.
  void initTestCase() { UseTestSettings(); }
  // Reinstalls and stores Japanese, so the choice englishThroughout stores does not become the
  // next test's starting language.
  void cleanup() {
    InstallLanguage(Language::Japanese);
    StoreLanguage(Language::Japanese);
  }

  void japaneseIsTheDefaultWhateverTheSystemSpeaks();
  void englishThroughout();
  void englishFitsEveryFixedControl();
  void messagesOfTheMomentFollowTheLanguage();
  void switchingChangesEveryTextAndLeavesTheGame();
  void qtsOwnTextsFollowTheLanguage_data();
  void qtsOwnTextsFollowTheLanguage();
  void filesAreTheSameBytesInEitherLanguage();
  void everyColourHasItsName();
  void winnerTextNamesEveryColour_data();
  void winnerTextNamesEveryColour();
};

// Sets an English default locale to show the stored language and the menus stay Japanese anyway,
// then puts the system locale back.
void LanguageTest::japaneseIsTheDefaultWhateverTheSystemSpeaks() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QCOMPARE(StoredLanguage(), Language::Japanese);
  GameWindow table;
  QCOMPARE(table.Action("メニュー開始")->text(), QStringLiteral("開始(&S)"));
  QVERIFY(table.Action("メニュー日本語")->isChecked());
  QLocale::setDefault(QLocale::system());
}

void LanguageTest::englishThroughout() {
  GameWindow table;
  Choose(table, Language::English);
  QCOMPARE(StoredLanguage(), Language::English);  // remembered for the next run
  QVERIFY(table.Action("メニュー英語")->isChecked());
  // Rotation is allowed before kRedWins is played to its win, so the winner label and the move
  // list hold real content.
  ChangeSettings(table.window, [](GameSetup& settings) { settings.RotationRule = Rotation::Allowed; });
  table.Start();
  table.PlayAll(kRedWins);
  QCOMPARE(table.Label("Label8")->text(), QStringLiteral("Red wins!"));
  table.window.OnMoveList();
  Dialogs dialogs(table.window);
  VerifyNoJapanese(EverythingShown(table, dialogs));

  // The messages of a file that cannot be read, and the version message.
  QTemporaryDir folder;
  const QString damaged = folder.filePath(QStringLiteral("damaged.kolmaret"));
  QFile file(damaged);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // Writes a game file that OpenFile must reject; the fake notifier should receive exactly one
  // message, and it must have no Japanese.
  file.write("{\"format\": \"kolmaret-game\", \"moves\": [\"9Zq\"]}");
  file.close();
  QVERIFY(!table.window.OpenFile(damaged));
  QCOMPARE(table.fakes.notifier.messages.size(), 1);
  QVERIFY2(!HasJapanese(table.fakes.notifier.messages.front()), qPrintable(table.fakes.notifier.messages.front()));
  QList<ShownText> version;
  // Registered before OnVersion because the version box is modal; a non-empty list afterwards
  // proves the box was shown.
  TextsOfNextBox(version);
  table.window.OnVersion();
  QVERIFY(!version.isEmpty());
  VerifyNoJapanese(version);
  const QString record = folder.filePath(QStringLiteral("DATA.txt"));
  // This record file makes OpenFile ask a question; closing that box cancels it, so OpenFile
  // returns false and the box's texts are checked.
  WriteFile(record, QByteArray::fromStdString(RecordFileText(kFitsBoth)));
  QList<ShownText> whichBoard;
  TextsOfNextBox(whichBoard);
  QVERIFY(!table.window.OpenFile(record));
  QVERIFY(!whichBoard.isEmpty());
  VerifyNoJapanese(whichBoard);

  QMenuBar* bar = table.window.menuBar();
  // The bar's menus become items of one menu, so their titles must have distinct access keys as
  // well as the items inside each menu.
  QMenu all;  // the menu bar's menus as one menu's items
  for (QAction* action : bar->actions()) all.addAction(action);
  VerifyAccessKeys(&all);
}

// What the window says of the moment (the computer thinking, the hint, a
// question, the winner) is said again in the language chosen.
void LanguageTest::messagesOfTheMomentFollowTheLanguage() {
  GameWindow table;
  table.Start();
  // After these eight clicks red holds 111, 121, 131 and 141, and it is red's turn; H asks for a
  // hint, which starts the computer thinking.
  for (const Move move : Notated({"111", "311", "121", "321", "131", "331", "141", "341"})) table.ClickMove(move);
  QTest::keyClick(&table.window, Qt::Key_H);
  Choose(table, Language::English);
  QCOMPARE(table.window.windowTitle(), QStringLiteral("KOLMARET (thinking…)"));
  auto* line = Control<QLabel>(&table.window, QStringLiteral("HintLine"));
  // Waits up to ten seconds for the hint, which comes once the thinking ends.
  QTRY_VERIFY_WITH_TIMEOUT(line->isVisible(), 10000);
  QCOMPARE(line->text(), QStringLiteral("This move wins."));
  Choose(table, Language::Japanese);
  QCOMPARE(line->text(), QStringLiteral("この手で勝てます。"));
  Choose(table, Language::English);

  QTemporaryDir folder;
  const QString record = folder.filePath(QStringLiteral("DATA.txt"));
  WriteFile(record, QByteArray::fromStdString(RecordFileText(kRedWins)));
  QList<ShownText> question;
  TextsOfNextBox(question);
  QVERIFY(!table.window.OpenFile(record));
  QVERIFY(!question.isEmpty());
  VerifyNoJapanese(question);

  // Red's fifth piece in a line of 111 to 151 wins; the cancelled question left the game as it
  // was.
  table.ClickMove(*ParseMove("151").move);
  QCOMPARE(table.Label("Label8")->text(), QStringLiteral("Red wins!"));
  Choose(table, Language::Japanese);
  QCOMPARE(table.Label("Label8")->text(), QStringLiteral("赤の勝ち！"));
  // The thinking mark is gone from the title once the game has ended.
  QCOMPARE(table.window.windowTitle(), QStringLiteral("KOLMARET"));
}

void LanguageTest::englishFitsEveryFixedControl() {
  GameWindow table;
  Choose(table, Language::English);
  ChangeSettings(table.window, [](GameSetup& settings) { settings.RotationRule = Rotation::Allowed; });
  table.Start();
  table.PlayAll(kRedWins);
  VerifyNothingClipped(&table.window);
  table.window.OnMoveList();
  VerifyNothingClipped(table.window.MoveList());
  // The menu bar must need no more width than the window has.
  QVERIFY(table.window.menuBar()->sizeHint().width() <= table.window.width());
  Dialogs dialogs(table.window);
  for (QDialog* dialog : dialogs.All()) VerifyNothingClipped(dialog);
  // The colour names stand left of their discs, two beside each name.
  const QList<QRadioButton*> options = dialogs.pieceColours.findChildren<QRadioButton*>();
  // Five options with two discs beside each gives ten discs, one for each of the ten colour codes.
  QCOMPARE(options.size(), 5);
  for (auto* option : options) {
    int beside = 0;
    for (auto* disc : dialogs.pieceColours.findChildren<QWidget*>(QStringLiteral("Image1"))) {
      // A disc is beside an option when their vertical extents overlap; it must then start right
      // of the option's full size hint.
      if (disc->geometry().top() < option->geometry().bottom() && option->geometry().top() < disc->geometry().bottom()) {
        QVERIFY2(option->x() + option->sizeHint().width() <= disc->x(), qPrintable(option->text()));
        ++beside;
      }
    }
    QVERIFY2(beside == 2, qPrintable(QStringLiteral("%1: %2 discs beside it").arg(option->text()).arg(beside)));
  }
}

void LanguageTest::switchingChangesEveryTextAndLeavesTheGame() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& settings) { settings.RotationRule = Rotation::Allowed; });
  table.Start();
  // Includes a shift and a turn, so the move list holds every kind of move text.
  table.PlayAll(Notated({"111", "3Rm", "121", "2Rr"}));
  table.window.OnMoveList();
  Dialogs dialogs(table.window);
  // Snapshot compared after each switch to prove that changing language leaves the game state
  // alone.
  const GameState before = table.window.State();
  const QList<ShownText> japanese = EverythingShown(table, dialogs);

  Choose(table, Language::English);
  const QList<ShownText> english = EverythingShown(table, dialogs);
  // Same count and same paths in the same order, so a text that appears, vanishes or moves only in
  // one language fails here.
  QCOMPARE(english.size(), japanese.size());
  for (qsizetype i = 0; i < japanese.size(); ++i) {
    QCOMPARE(english[i].where, japanese[i].where);
    QVERIFY2(!HasJapanese(english[i].text), qPrintable(english[i].where + u' ' + english[i].text));
  }
  // Row 3 is the fourth move, 2Rr, now worded in English.
  QCOMPARE(table.window.MoveList()->Table()->item(3, 3)->text(), QStringLiteral("Turn tier 2 right"));
  QVERIFY(table.window.State() == before);
  table.VerifyShowsState();

  Choose(table, Language::Japanese);
  const QList<ShownText> again = EverythingShown(table, dialogs);
  // Every text must return exactly to its Japanese form, not merely be Japanese.
  for (qsizetype i = 0; i < japanese.size(); ++i) QCOMPARE(again[i].text, japanese[i].text);
  QVERIFY(table.window.State() == before);
  QCOMPARE(StoredLanguage(), Language::Japanese);
}

void LanguageTest::qtsOwnTextsFollowTheLanguage_data() {
  QTest::addColumn<Language>("language");
  QTest::newRow("日本語") << Language::Japanese;
  QTest::newRow("English") << Language::English;
}

// Tried as a player would: the menu of the rules text.
void LanguageTest::qtsOwnTextsFollowTheLanguage() {
  QFETCH(Language, language);
  InstallLanguage(language);
  RulesWindow rules(nullptr);
  auto* text = Control<QTextEdit>(&rules, QStringLiteral("Text1"));
  QVERIFY(text != nullptr);
  // createStandardContextMenu hands ownership of the menu to the caller, hence the unique_ptr. Its
  // items are Qt's own texts, so they show whether Qt's translations follow the chosen language.
  const std::unique_ptr<QMenu> menu(text->createStandardContextMenu());
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) items << action->text();
  }
  QVERIFY(!items.isEmpty());
  for (const QString& item : items) {
    QVERIFY2(HasJapanese(item) == (language == Language::Japanese), qPrintable(item));
  }
}

// For each language, the game is played to one move before the win and saved as text, then the
// winning move triggers exactly one record save in the fakes. Both kinds of output are compared
// byte for byte across the two languages.
void LanguageTest::filesAreTheSameBytesInEitherLanguage() {
  std::array<QByteArray, 2> records;
  std::array<QByteArray, 2> saved;
  for (const Language language : {Language::Japanese, Language::English}) {
    InstallLanguage(language);
    GameWindow table;
    ChangeSettings(table.window, [](GameSetup& settings) { settings.RotationRule = Rotation::Allowed; });
    table.Start();
    table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.end() - 1));
    // Stored at the slot given by the language's enum value, so each language fills its own slot.
    saved[static_cast<std::size_t>(language)] = SaveGameText(table.window.Model().History(), table.window.Model().GetPlayers());
    table.Play(kRedWins.back());
    QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});
    records[static_cast<std::size_t>(language)] = table.fakes.records.saved.front();
  }
  QCOMPARE(records[1], records[0]);
  QCOMPARE(saved[1], saved[0]);
}

// The colours' names, codes 2 to 11, in Japanese and in English.
struct ColourNames {
  int code;
  const char* japanese;
  const char* english;
};
constexpr ColourNames kColourNames[] = {{2, "赤", "Red"},   {3, "青", "Blue"},  {4, "黄", "Yellow"}, {5, "緑", "Green"},
                                        {6, "空", "Sky"},   {7, "桃", "Pink"},  {8, "黄緑", "Lime"}, {9, "茶", "Brown"},
                                        {10, "黒", "Black"}, {11, "白", "White"}};

void LanguageTest::everyColourHasItsName() {
  // The table must cover every code from kFirstColourCode to kLastColourCode; for codes 2 to 11
  // that is ten entries.
  QCOMPARE(std::size(kColourNames), std::size_t{kLastColourCode - kFirstColourCode + 1});
  for (const ColourNames& names : kColourNames) QCOMPARE(ColourName(names.code), QString::fromUtf8(names.japanese));
  InstallLanguage(Language::English);
  for (const ColourNames& names : kColourNames) QCOMPARE(ColourName(names.code), QString::fromUtf8(names.english));
}

// Two rows for each colour, one per language, named from the English name so the row names are
// ASCII.
void LanguageTest::winnerTextNamesEveryColour_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("text");
  for (const ColourNames& names : kColourNames) {
    QTest::addRow("%s", names.english) << Language::Japanese << names.code << QString::fromUtf8(names.japanese) + QStringLiteral("の勝ち！");
    QTest::addRow("%s in English", names.english) << Language::English << names.code << QString::fromUtf8(names.english) + QStringLiteral(" wins!");
  }
}

void LanguageTest::winnerTextNamesEveryColour() {
  QFETCH(Language, language);
  QFETCH(int, code);
  QFETCH(QString, text);
  InstallLanguage(language);
  QCOMPARE(WinnerText(code), text);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::LanguageTest)
#include "language_test.moc"
