// SPDX-License-Identifier: MIT
// The game file in JSON: its text made from a game, and read back strictly, every move replayed.
#include "ui/storage/game_file.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/position.h"

#include "state/board.h"
#include "ui/storage/replay.h"

namespace kolmaret {

namespace {

// Reading compares these exact strings, so any other spelling or case makes the file foreign or
// damaged.
constexpr QLatin1StringView kFormatName("KOLMARET game");
constexpr QLatin1StringView kFigA("fig.A");
constexpr QLatin1StringView kFigB("fig.B");
constexpr QLatin1StringView kRotationAllowed("allowed");
constexpr QLatin1StringView kRotationNotAllowed("not allowed");
constexpr QLatin1StringView kHuman("human");
constexpr QLatin1StringView kComputer("computer");

// Names the JSON key at fault with no line, because after parsing the value's line is no longer
// known.
FileError Damaged(QStringView key) {
  return {FileError::Kind::Damaged, 0, 0,
          FileErrorTexts::tr("%1の「%2」の値が正しくありません。").arg(FileWord(kGameFileWord), key)};
}

// An integer written as a JSON number, within [lowest, highest].
std::optional<int> IntegerIn(const QJsonValue& value, int lowest, int highest) {
  // JSON numbers are doubles, so a whole number is one equal to its floor: 2.0 gives 2, while 2.5
  // and the string "2" fail. The range check before the cast keeps the cast in range.
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (number != std::floor(number) || number < lowest || number > highest) return std::nullopt;
  return static_cast<int>(number);
}

// The syntax error of a text that looked like JSON: cut short when the
// parser ran out of text, damaged at its line otherwise.
FileError SyntaxError(QByteArrayView text, const QJsonParseError& error) {
  qsizetype end = text.size();
  while (end > 0 && QByteArrayView(" \t\r\n").contains(text[end - 1])) --end;
  if (error.offset >= end) return CutShortError(kGameFileWord, LineAt(text, end));
  const int line = LineAt(text, error.offset);
  return {FileError::Kind::Damaged, line, 0,
          FileErrorTexts::tr("%1の%2行目が正しく書かれていません。").arg(FileWord(kGameFileWord)).arg(line)};
}

// A non-object reads as an empty object and fails. Any extra key also fails: a human has only
// "kind", and a computer has only "kind" and a "level" within the computer levels.
std::optional<Player> ReadPlayer(const QJsonValue& value) {
  const QJsonObject object = value.toObject();
  const QString kind = object.value(QLatin1StringView("kind")).toString();
  if (kind == kHuman && object.size() == 1) return Player::Human();
  if (kind == kComputer && object.size() == 2) {
    if (auto level = IntegerIn(object.value(QLatin1StringView("level")), kWeakestComputerLevel, kStrongestComputerLevel)) {
      return Player::Computer(*level);
    }
  }
  return std::nullopt;
}

// Writes exactly the keys ReadPlayer accepts.
QJsonObject PlayerObject(const Player& player) {
  if (player.kind == Player::Kind::Human) return {{QLatin1StringView("kind"), kHuman}};
  return {{QLatin1StringView("kind"), kComputer}, {QLatin1StringView("level"), player.level}};
}

// The review's words, as the engine protocol names its judgements.
constexpr std::array kJudgements{engine::Judgement::None,       engine::Judgement::Ordinary, engine::Judgement::Best,
                                 engine::Judgement::Inaccuracy, engine::Judgement::Mistake,  engine::Judgement::LosingMove,
                                 engine::Judgement::MissedWin};
// Bounds no real search reaches; anything past them is a damaged file.
constexpr int kMostDepth = 1000;
// Estimates may run from minus to plus this many hundredths, and a drop may be up to twice it, the
// distance between those bounds.
constexpr int kMostHundredths = 1000000;

// No move is written as an empty string, which ReadEngineMove reads back as no move.
QString MoveText(engine::Move move) {
  return move.IsNone() ? QString() : QString::fromStdString(engine::ToCoreMove(move).Notation());
}

// "" for no move; otherwise a move the engine can stand for.
std::optional<engine::Move> ReadEngineMove(const QJsonValue& value) {
  if (!value.isString()) return std::nullopt;
  if (value.toString().isEmpty()) return engine::Move();
  const ParsedMove parsed = ParseMove(value.toString().toStdString());
  if (!parsed.move) return std::nullopt;
  return engine::FromCoreMove(*parsed.move);
}

// "win 2", "loss 1" or "cp 35", as Score::Text writes them.
std::optional<engine::Score> ReadScore(const QJsonValue& value) {
  // A non-string reads as "", which splits into one part and fails. The number must print back as
  // the same text, so "+5" and "05" are refused. "cp -35" gives an estimate of -35, and "win 2"
  // gives a win in 2; win and loss counts run from 0 to kMostMovesInAFile.
  const QStringList parts = value.toString().split(u' ');
  if (!value.isString() || parts.size() != 2) return std::nullopt;
  bool number = false;
  const int amount = parts[1].toInt(&number);
  if (!number || QString::number(amount) != parts[1]) return std::nullopt;
  if (parts[0] == u"cp" && std::abs(amount) <= kMostHundredths) return engine::Score{engine::Score::Kind::Estimate, amount};
  if (amount < 0 || amount > kMostMovesInAFile) return std::nullopt;
  if (parts[0] == u"win") return engine::Score{engine::Score::Kind::Win, amount};
  if (parts[0] == u"loss") return engine::Score{engine::Score::Kind::Loss, amount};
  return std::nullopt;
}

// Ten keys, the exact number ReadPosition demands.
QJsonObject PositionObject(const engine::ReviewedPosition& position) {
  return {
      {QLatin1StringView("score"), QString::fromStdString(position.analysis.score.Text())},
      {QLatin1StringView("best"), MoveText(position.analysis.best)},
      {QLatin1StringView("depth"), position.analysis.depth},
      {QLatin1StringView("side"), position.analysis.sideToMove},
      {QLatin1StringView("judgement"), QString::fromUtf8(engine::JudgementWord(position.move.kind))},
      {QLatin1StringView("played"), MoveText(position.move.played)},
      {QLatin1StringView("better"), MoveText(position.move.better)},
      {QLatin1StringView("winIn"), position.move.winIn},
      {QLatin1StringView("lossIn"), position.move.lossIn},
      {QLatin1StringView("drop"), position.move.drop},
  };
}

std::optional<engine::ReviewedPosition> ReadPosition(const QJsonValue& value) {
  const QJsonObject object = value.toObject();
  // A missing or extra key makes the whole position unreadable.
  if (!value.isObject() || object.size() != 10) return std::nullopt;
  const auto field = [&object](const char* key) { return object.value(QLatin1StringView(key)); };
  const auto score = ReadScore(field("score"));
  const auto best = ReadEngineMove(field("best"));
  const auto depth = IntegerIn(field("depth"), 0, kMostDepth);
  const auto side = IntegerIn(field("side"), 0, 1);
  const auto played = ReadEngineMove(field("played"));
  const auto better = ReadEngineMove(field("better"));
  const auto winIn = IntegerIn(field("winIn"), 0, kMostMovesInAFile);
  const auto lossIn = IntegerIn(field("lossIn"), 0, kMostMovesInAFile);
  const auto drop = IntegerIn(field("drop"), 0, 2 * kMostHundredths);
  const QString word = field("judgement").toString();
  // The word is matched against each known judgement's own word, so an unknown word leaves `kind`
  // at end.
  const auto kind = std::find_if(kJudgements.begin(), kJudgements.end(),
                                 [&word](engine::Judgement judgement) { return word == QString::fromUtf8(engine::JudgementWord(judgement)); });
  // Every field is read first and checked together; any one that failed discards the position.
  if (!score || !best || !depth || !side || !played || !better || !winIn || !lossIn || !drop || kind == kJudgements.end()) {
    return std::nullopt;
  }
  engine::ReviewedPosition position;
  position.analysis = {*score, *best, *depth, *side};
  position.move = {*kind, *played, *better, *winIn, *lossIn, *drop};
  return position;
}

}  // namespace

QByteArray SaveGameText(const Game& game, const Players& players, const engine::Review* review) {
  const GameSetup& settings = game.Settings();
  QJsonArray colours;
  QJsonArray seats;
  // Players are numbered from 1, and both arrays follow that order, as ReadGameText reads them.
  for (int player = 1; player <= kPlayerCount; ++player) {
    colours.append(settings.PlayerColour(player));
    seats.append(PlayerObject(players.Seat(player)));
  }
  QJsonArray moves;
  for (const Move move : game.Moves()) moves.append(QString::fromStdString(move.Notation()));

  // An empty review is saved as no review under the older version, because a file of version 2 or
  // later must hold a non-empty review.
  const bool reviewed = review != nullptr && !review->positions.empty();
  QJsonObject file{
      {QLatin1StringView("format"), kFormatName},
      {QLatin1StringView("version"), reviewed ? kGameFileVersion : kReviewlessGameFileVersion},
      {QLatin1StringView("layout"), settings.StartLayout == Layout::FigA ? kFigA : kFigB},
      {QLatin1StringView("rotation"), settings.RotationRule == Rotation::Allowed ? kRotationAllowed : kRotationNotAllowed},
      {QLatin1StringView("colours"), colours},
      {QLatin1StringView("players"), seats},
      {QLatin1StringView("moves"), moves},
      {QLatin1StringView("played"), static_cast<qint64>(game.Played())},
  };
  if (reviewed) {
    QJsonArray positions;
    for (const engine::ReviewedPosition& position : review->positions) positions.append(PositionObject(position));
    file.insert(QLatin1StringView("review"), positions);
  }
  return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

GameFileRead ReadGameText(QByteArrayView text) {
  const auto fail = [](FileError error) { return GameFileRead{std::nullopt, std::move(error)}; };
  if (text.size() > kLargestReadableFile) return fail(TooLargeError(text.size()));
  if (auto binary = CheckIsText(text)) return fail(*binary);
  // Text that does not start with a brace is no JSON object, so it is reported as a foreign file
  // rather than a syntax error.
  if (!text.trimmed().startsWith('{')) return fail(NotOurFileError(kGameFileWord));

  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &parseError);
  if (parseError.error != QJsonParseError::NoError) return fail(SyntaxError(text, parseError));
  const QJsonObject file = document.object();
  if (file.value(QLatin1StringView("format")).toString() != kFormatName) return fail(NotOurFileError(kGameFileWord));

  const QJsonValue versionValue = file.value(QLatin1StringView("version"));
  const auto version = IntegerIn(versionValue, 1, kGameFileVersion);
  if (!version) {
    // Any number above the newest version, fractional or not, means a newer file. Anything else
    // out of range, such as 0, a string or a fraction below, counts as damage.
    if (versionValue.isDouble() && versionValue.toDouble() > kGameFileVersion) {
      return fail({FileError::Kind::NewerVersion, 0, 0,
                   FileErrorTexts::tr("この%1は新しい版のKOLMARETで保存されたもの（形式 %2）のため、読み込めません。")
                       .arg(FileWord(kGameFileWord))
                       .arg(versionValue.toDouble())});
    }
    return fail(Damaged(u"version"));
  }

  GameSetup settings;
  const QString layout = file.value(QLatin1StringView("layout")).toString();
  if (layout != kFigA && layout != kFigB) return fail(Damaged(u"layout"));
  settings.StartLayout = layout == kFigA ? Layout::FigA : Layout::FigB;
  const QString rotation = file.value(QLatin1StringView("rotation")).toString();
  if (rotation != kRotationAllowed && rotation != kRotationNotAllowed) return fail(Damaged(u"rotation"));
  settings.RotationRule = rotation == kRotationAllowed ? Rotation::Allowed : Rotation::NotAllowed;

  // Both sides' pieces are told apart only by their colour codes.
  const QJsonArray colours = file.value(QLatin1StringView("colours")).toArray();
  if (colours.size() != kPlayerCount) return fail(Damaged(u"colours"));
  for (int player = 1; player <= kPlayerCount; ++player) {
    const auto code = IntegerIn(colours[player - 1], kFirstColourCode, kLastColourCode);
    if (!code) return fail(Damaged(u"colours"));
    settings.PlayerColour(player) = *code;
  }
  // The pieces of the two sides are told apart only by colour, so a shared colour makes the file
  // unplayable.
  if (settings.PlayerColour(1) == settings.PlayerColour(2)) return fail(Damaged(u"colours"));

  Players players;
  const QJsonArray seats = file.value(QLatin1StringView("players")).toArray();
  if (seats.size() != kPlayerCount) return fail(Damaged(u"players"));
  for (int player = 1; player <= kPlayerCount; ++player) {
    const auto seat = ReadPlayer(seats[player - 1]);
    if (!seat) return fail(Damaged(u"players"));
    players.Seat(player) = *seat;
  }

  const QJsonValue movesValue = file.value(QLatin1StringView("moves"));
  if (!movesValue.isArray()) return fail(Damaged(u"moves"));
  const QJsonArray notations = movesValue.toArray();
  // The count is checked before any move is parsed, so a huge array is refused early.
  if (notations.size() > kMostMovesInAFile) return fail(TooManyMovesError(kGameFileWord, notations.size()));
  std::vector<Move> moves;
  moves.reserve(static_cast<std::size_t>(notations.size()));
  for (qsizetype i = 0; i < notations.size(); ++i) {
    const QString notation = notations[i].toString();
    const ParsedMove parsed = ParseMove(notation.toStdString());
    // The isString check catches a non-string entry even if its empty text happened to parse. Move
    // numbers run from 1, and the line is 0 because the moves share the file's lines.
    if (!notations[i].isString() || !parsed.move) {
      return fail(BadMoveError(kGameFileWord, static_cast<int>(i) + 1, 0, notation));
    }
    moves.push_back(*parsed.move);
  }
  // `played` may be any count from 0 to all the moves; the file keeps every move, and the game is
  // shown at the position after `played` of them, for example 7 of 10.
  const auto played = IntegerIn(file.value(QLatin1StringView("played")), 0, static_cast<int>(moves.size()));
  if (!played) return fail(Damaged(u"played"));

  // A review only from version 2 on, and there never empty; each position
  // is checked on its own, and there are no more of them than the game has.
  std::optional<engine::Review> review;
  const QJsonValue reviewValue = file.value(QLatin1StringView("review"));
  // A version-1 file that has a review, or a later file without one, fails. There is one position
  // per state, from the start to after the last move, so n moves allow at most n+1 positions.
  if (*version >= 2 || !reviewValue.isUndefined()) {
    const QJsonArray positions = reviewValue.toArray();
    if (*version < 2 || positions.isEmpty() || positions.size() > notations.size() + 1) return fail(Damaged(u"review"));
    review.emplace();
    review->layout = settings.StartLayout;
    review->rotation = settings.RotationRule;
    review->moves = moves;
    for (const QJsonValue& value : positions) {
      auto position = ReadPosition(value);
      if (!position) return fail(Damaged(u"review"));
      review->positions.push_back(*position);
    }
  }

  SavedGame saved{Game(), players, std::move(review)};
  saved.game.Start(settings);
  // Parsing checks only the notation, so replaying from the start is what catches a move the rules
  // refuse where it stands.
  if (auto illegal = ReplayFileMoves(saved.game, moves, kGameFileWord, 0)) return fail(*illegal);
  // Every move is replayed first, so the moves after `played` stay in the game.
  saved.game.GoTo(static_cast<std::size_t>(*played));
  return {std::move(saved), std::nullopt};
}

GameFileRead ReadGameFile(const QString& path) {
  FileBytes file = ReadWholeFile(path);
  if (file.error) return {std::nullopt, std::move(file.error)};
  return ReadGameText(file.bytes);
}

std::optional<FileError> WriteGameFile(const QString& path, const Game& game, const Players& players,
                                       const engine::Review* review) {
  // A file that could not be read back would only seem to have saved the game.
  if (std::ssize(game.Moves()) > kMostMovesInAFile) {
    return CannotWriteError(kGameFileWord, path, FileErrorTexts::tr("%1手を超えるゲームは保存できません").arg(kMostMovesInAFile));
  }
  return WriteWholeFile(path, SaveGameText(game, players, review), kGameFileWord);
}

}  // namespace kolmaret
