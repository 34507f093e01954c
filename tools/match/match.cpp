// SPDX-License-Identifier: MIT
// A match between two engine programs: its options, its games and its summary.
#include "match.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "engine_process.h"
#include "rules/play.h"
#include "ui/storage/game_file.h"

namespace kolmaret::match {

namespace {

using Clock = EngineProcess::Clock;
using std::chrono::milliseconds;

// How long a freshly started program has to answer isready with readyok.
constexpr milliseconds kStartDeadline{10000};
// How long a program has after "quit" before it is killed.
constexpr milliseconds kQuitGrace{1000};
constexpr int kMostGames = 100000;
constexpr int kMostOpeningPlies = 20;
// Each side's moves, so that the `position` line of the longest game stays
// within the engine's own line bound.
constexpr int kMostMovesEach = 500;
constexpr int kMostConcurrency = 64;
// One day in milliseconds, 86400000, the figure the option errors print.
constexpr int kMostMovetimeMs = 24 * 60 * 60 * 1000;
constexpr int kWeakestLevel = 1;
constexpr int kStrongestLevel = 5;
constexpr int kMostThreads = 8;  // as many as the engine program takes

// The whole word must be the number: "12x", "" or "+5" fail, as do values past long long or
// outside least..most; "--games 0" fails because least is 1 there.
std::optional<long long> WholeNumber(std::string_view word, long long least, long long most) {
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

// from_chars accepts "inf" and "nan", which the finiteness check turns away.
std::optional<double> RealNumber(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Fig.A without rotation and no moves gives "position a norotation"; once moves exist, " moves"
// and each move's notation follow, separated by spaces.
std::string PositionCommand(const Game& game) {
  const GameSetup& settings = game.Settings();
  std::string line = "position ";
  line += settings.StartLayout == Layout::FigA ? "a " : "b ";
  line += settings.RotationRule == Rotation::Allowed ? "rotation" : "norotation";
  if (!game.PlayedMoves().empty()) line += " moves";
  for (const Move move : game.PlayedMoves()) {
    line += ' ';
    line += move.Notation();
  }
  return line;
}

// The fault of a program that no longer reads or writes.
std::string Crashed(EngineProcess& engine) {
  // EndedHow can wait about half a second for the program to end; when it is still running, the
  // fault reads "closed its pipes".
  const std::string how = engine.EndedHow();
  return "crashed (" + (how.empty() ? std::string("closed its pipes") : how) + ")";
}

// Why a side that was asked for something failed to answer it; empty when
// `read` is an answer at all.
std::string ReadFault(EngineProcess& engine, const EngineProcess::LineRead& read, milliseconds deadline) {
  // A timeout names the deadline it was given, not the time actually waited.
  switch (read.status) {
    case EngineProcess::Read::Line:
      return {};
    case EngineProcess::Read::Closed:
      return Crashed(engine);
    case EngineProcess::Read::TimedOut:
      return "gave no answer within " + std::to_string(deadline.count()) + " ms";
    case EngineProcess::Read::TooLong:
      return "wrote a line longer than " + std::to_string(kMaxEngineLineLength) + " bytes";
  }
  return "failed";
}

// Starts a side's program, tells it its threads and waits for `readyok`;
// the fault, if any.
std::string StartEngine(EngineProcess& engine, const EngineSide& side) {
  // The threads line goes before isready, so readyok answers after both. The first line read must
  // be exactly "readyok"; any other, an info line included, is a fault.
  if (auto error = engine.Start(side.argv)) return *error;
  if (!engine.Send("threads " + std::to_string(side.threads)) || !engine.Send("isready")) return Crashed(engine);
  const auto read = engine.ReadLine(Clock::now() + kStartDeadline);
  if (auto fault = ReadFault(engine, read, kStartDeadline); !fault.empty()) return fault;
  if (read.line != "readyok") return "answered '" + Printable(read.line) + "' to isready";
  return {};
}

// Asks the side to move for its move and plays it; the fault, if any.
std::string AskForMove(EngineProcess& engine, const EngineSide& side, milliseconds deadline, Game& game) {
  // The whole position is sent before every move, so the engine needs no memory of earlier moves.
  // The deadline runs from after both commands are written, and info lines do not extend it.
  if (!engine.Send(PositionCommand(game)) || !engine.Send(side.limit->GoCommand())) {
    return Crashed(engine);
  }
  const auto until = Clock::now() + deadline;
  for (;;) {
    const auto read = engine.ReadLine(until);
    if (auto fault = ReadFault(engine, read, deadline); !fault.empty()) return fault;
    const MoveAnswer answer = ReadMoveAnswer(read.line);
    if (answer.kind == MoveAnswer::Kind::Info) continue;
    if (answer.kind == MoveAnswer::Kind::Fault) return answer.fault;
    // The game itself judges the move; any outcome other than Played or Won counts as illegal.
    const Outcome outcome = game.Play(*answer.move);
    if (outcome != Outcome::Played && outcome != Outcome::Won)
      return "answered an illegal move: " + answer.move->Notation();
    return {};
  }
}

std::string LayoutName(const GameReport& report) {
  return std::string(report.layout == Layout::FigA ? "fig.A" : "fig.B") +
         (report.rotation == Rotation::Allowed ? " rotation" : " no rotation");
}

// Returns the path written, or empty both when no folder was given and when writing failed;
// `error` is set only in the latter. Index 0 gives game-0001.kolmaret, index 9999 gives
// game-10000.kolmaret.
std::string WriteGame(const MatchOptions& options, const GameReport& report, std::string& error) {
  if (options.outDir.empty()) return {};
  char name[32];
  std::snprintf(name, sizeof name, "game-%04d.kolmaret", report.index + 1);
  const std::string path = (std::filesystem::path(options.outDir) / name).string();
  // People in both seats: the window opens the game for review and plays no side.
  Players players;
  players.Seat(1) = Player::Human();
  players.Seat(2) = Player::Human();
  if (auto failed = WriteGameFile(QString::fromStdString(path), report.game, players)) {
    error = failed->message.toStdString();
    return {};
  }
  return path;
}

// aPoints2 is A's points doubled, so 2 is an A win, 0 a B win and 1 a draw. The tally passed in
// already counts this game.
std::string ProgressLine(const MatchOptions& options, const GameReport& report, const Tally& tally) {
  const char* winner = report.aPoints2 == 2 ? "A wins" : report.aPoints2 == 0 ? "B wins" : "draw";
  std::string line = "game " + std::to_string(report.index + 1) + " of " + std::to_string(options.games) + " (" +
                     LayoutName(report) + ", " + (report.aFirst ? "A" : "B") + " first): " + winner + ", " +
                     report.reason + "; A +" + std::to_string(tally.wins) + " -" + std::to_string(tally.losses) + " =" +
                     std::to_string(tally.draws);
  if (!report.file.empty()) line += " [" + report.file + "]";
  return line;
}

// A missing value prints "unbounded"; "%+.1f" with 12.34 prints "+12.3".
std::string Formatted(std::optional<double> value, const char* format) {
  if (!value) return "unbounded";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

}  // namespace

// A 500 ms movetime gives "go movetime 500", level 3 "go level 3".
std::string ThinkingLimit::GoCommand() const {
  return kind == Kind::Movetime ? "go movetime " + std::to_string(value) : "go level " + std::to_string(value);
}

// Twice the expected time and a second: movetime 500 gives 2000 ms, level 5 gives 5000 ms, levels
// 1 to 4 give 3000 ms.
milliseconds ThinkingLimit::Deadline() const {
  // The levels are bounded by depth or by at most two seconds.
  const long long takes = kind == Kind::Movetime ? value : value == kStrongestLevel ? 2000 : 1000;
  return milliseconds(2 * takes + 1000);
}

// Splits on spaces alone, with no quoting or tabs; runs of spaces and spaces at either end are
// dropped, so "  eng  --x " gives "eng" and "--x".
std::vector<std::string> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < command.size()) {
    while (at < command.size() && command[at] == ' ') ++at;
    std::size_t end = at;
    while (end < command.size() && command[end] != ' ') ++end;
    if (end > at) words.emplace_back(command.substr(at, end - at));
    at = end;
  }
  return words;
}

// Printed on --help, and after the error text for bad arguments.
const char* const kUsage =
    "usage: kolmaret-match ENGINE_A ENGINE_B --games N (--movetime MS | --level L) [options]\n"
    "  ENGINE_A, ENGINE_B    a program and its arguments, separated by spaces (one quoted word each)\n"
    "  --games N             games to play (pairs share an opening, each side first once)\n"
    "  --movetime MS         both sides think MS milliseconds a move\n"
    "  --level L             both sides play at level L (1-5)\n"
    "  --movetime-a MS, --movetime-b MS, --level-a L, --level-b L\n"
    "                        one side's limit, in place of the common one\n"
    "  --threads N           both sides search on N threads, 1-8 (default 1)\n"
    "  --threads-a N, --threads-b N\n"
    "                        one side's threads, in place of the common count\n"
    "  --timeout MS          a move not answered within MS loses (default twice the limit and a second)\n"
    "  --seed S              the seed of the random openings (default 1)\n"
    "  --opening-plies N     random moves that open each pair of games (default 4)\n"
    "  --max-moves N         moves for each side after which a game is a draw (default 300)\n"
    "  --sprt ELO0 ELO1 ALPHA BETA\n"
    "                        stop once a sequential probability ratio test decides\n"
    "  --concurrency N       games played at once (default 1)\n"
    "  --out DIR             write every game to DIR as a .kolmaret game file\n";

// One pass over the words; option helpers move `i` past the values they read. Limits and thread
// counts are gathered first and resolved after the loop, so a side's own setting wins over the
// common one whatever their order.
ParsedArguments ParseArguments(std::span<const std::string_view> words) {
  ParsedArguments parsed;
  MatchOptions options;
  std::vector<std::string_view> engines;
  std::optional<ThinkingLimit> both;
  std::optional<ThinkingLimit> only[2];
  std::optional<int> bothThreads;
  std::optional<int> onlyThreads[2];
  const auto fail = [&](std::string why) {
    parsed.error = std::move(why);
    return parsed;
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // Looks `ahead` words on without consuming them; nothing when the words run out.
    const auto value = [&](std::size_t ahead = 1) -> std::optional<std::string_view> {
      if (i + ahead >= words.size()) return std::nullopt;
      return words[i + ahead];
    };
    // Consumes the value word even when it is not a valid number; a missing word is consumed by
    // nothing.
    const auto number = [&](long long least, long long most) -> std::optional<long long> {
      const auto text = value();
      if (!text) return std::nullopt;
      ++i;
      return WholeNumber(*text, least, most);
    };
    const auto limit = [&](ThinkingLimit::Kind kind) -> std::optional<ThinkingLimit> {
      const bool movetime = kind == ThinkingLimit::Kind::Movetime;
      const auto n = movetime ? number(1, kMostMovetimeMs) : number(kWeakestLevel, kStrongestLevel);
      if (!n) return std::nullopt;
      return ThinkingLimit{kind, static_cast<int>(*n)};
    };
    if (word == "--help" || word == "-h") {
      parsed.help = true;
      return parsed;
    } else if (word == "--games") {
      const auto n = number(1, kMostGames);
      if (!n) return fail("--games takes a number from 1 to " + std::to_string(kMostGames));
      options.games = static_cast<int>(*n);
    } else if (word == "--movetime" || word == "--level" || word == "--movetime-a" || word == "--level-a" ||
               word == "--movetime-b" || word == "--level-b") {
      const bool movetime = word.starts_with("--movetime");
      const auto read = limit(movetime ? ThinkingLimit::Kind::Movetime : ThinkingLimit::Kind::Level);
      if (!read)
        return fail(std::string(word) +
                    (movetime ? " takes milliseconds from 1 to 86400000" : " takes a level from 1 to 5"));
      // "--movetime" and "--level" share one slot, so giving both counts as twice, and so do
      // "--movetime-a" with "--level-a".
      auto& slot = word.ends_with("-a") ? only[0] : word.ends_with("-b") ? only[1] : both;
      if (slot) return fail("a side's limit is given twice");
      slot = read;
    } else if (word == "--threads" || word == "--threads-a" || word == "--threads-b") {
      const auto n = number(1, kMostThreads);
      if (!n) return fail(std::string(word) + " takes a count from 1 to " + std::to_string(kMostThreads));
      auto& slot = word.ends_with("-a") ? onlyThreads[0] : word.ends_with("-b") ? onlyThreads[1] : bothThreads;
      if (slot) return fail("a side's threads are given twice");
      slot = static_cast<int>(*n);
    } else if (word == "--timeout") {
      const auto n = number(1, kMostMovetimeMs);
      if (!n) return fail("--timeout takes milliseconds from 1 to 86400000");
      options.timeout = milliseconds(*n);
    } else if (word == "--seed") {
      // Up to 4294967295, the largest 32-bit value, before the cast to unsigned.
      const auto n = number(0, 0xffffffffLL);
      if (!n) return fail("--seed takes a number from 0 to 4294967295");
      options.seed = static_cast<unsigned>(*n);
    } else if (word == "--opening-plies") {
      const auto n = number(0, kMostOpeningPlies);
      if (!n) return fail("--opening-plies takes a number from 0 to " + std::to_string(kMostOpeningPlies));
      options.openingPlies = static_cast<int>(*n);
    } else if (word == "--max-moves") {
      const auto n = number(1, kMostMovesEach);
      if (!n) return fail("--max-moves takes a number from 1 to " + std::to_string(kMostMovesEach));
      options.maxMoves = static_cast<int>(*n);
    } else if (word == "--concurrency") {
      const auto n = number(1, kMostConcurrency);
      if (!n) return fail("--concurrency takes a number from 1 to " + std::to_string(kMostConcurrency));
      options.concurrency = static_cast<int>(*n);
    } else if (word == "--out") {
      const auto dir = value();
      if (!dir || dir->empty()) return fail("--out takes a folder");
      options.outDir = std::string(*dir);
      ++i;
    } else if (word == "--sprt") {
      SprtBounds bounds;
      std::optional<double> read[4];
      for (std::size_t k = 0; k < 4; ++k) {
        if (auto text = value(k + 1)) read[k] = RealNumber(*text);
      }
      i += 4;
      if (!read[0] || !read[1] || !read[2] || !read[3] || *read[0] >= *read[1] || !(*read[2] > 0 && *read[2] < 0.5) ||
          !(*read[3] > 0 && *read[3] < 0.5)) {
        return fail("--sprt takes ELO0 < ELO1 and ALPHA, BETA between 0 and 0.5");
      }
      bounds = {*read[0], *read[1], *read[2], *read[3]};
      options.sprt = bounds;
    } else if (word.starts_with("-")) {
      return fail("unknown option " + Printable(word));
    } else {
      engines.push_back(word);
    }
  }
  // The first program word is A, the second B.
  if (engines.size() != 2) return fail("give exactly two engine programs, ENGINE_A and ENGINE_B");
  options.a.argv = SplitCommand(engines[0]);
  options.b.argv = SplitCommand(engines[1]);
  if (options.a.argv.empty() || options.b.argv.empty()) return fail("an engine program is empty");
  if (options.games == 0) return fail("--games is missing");
  options.a.limit = only[0] ? only[0] : both;
  options.b.limit = only[1] ? only[1] : both;
  if (!options.a.limit || !options.b.limit) return fail("give --movetime or --level (for both sides, or for each)");
  // A side's own count, else the common one, else 1.
  options.a.threads = onlyThreads[0].value_or(bothThreads.value_or(1));
  options.b.threads = onlyThreads[1].value_or(bothThreads.value_or(1));
  parsed.options = std::move(options);
  return parsed;
}

// Index 2k and 2k+1 form pair k and share an opening; the even index has A first. Even pairs play
// fig.A without rotation, odd pairs fig.B with it: index 5 is pair 2, fig.A, B first; index 2 is
// pair 1, fig.B, A first.
GameReport PlanGame(const MatchOptions& options, int index) {
  GameReport report;
  report.index = index;
  const int pair = index / 2;
  report.aFirst = index % 2 == 0;
  const bool figB = pair % 2 == 1;
  report.layout = figB ? Layout::FigB : Layout::FigA;
  report.rotation = figB ? Rotation::Allowed : Rotation::NotAllowed;
  GameSetup settings;
  settings.StartLayout = report.layout;
  settings.RotationRule = report.rotation;
  report.game.Start(settings);

  // The same random moves for both games of a pair; none of them wins.
  std::seed_seq seeds{options.seed, static_cast<unsigned>(pair)};
  // Seeded from the match seed and the pair alone, so a pair's opening does not depend on which
  // thread or in what order its games are played.
  std::mt19937 random(seeds);
  for (int ply = 0; ply < options.openingPlies; ++ply) {
    std::vector<Move> quiet;
    // Each legal move is tried on a copy of the state; only moves whose outcome is Played are
    // kept, so no opening move wins.
    for (const Move move : LegalMoves(report.game.State(), settings)) {
      GameState after = report.game.State();
      if (Play(after, settings, move) == Outcome::Played) quiet.push_back(move);
    }
    // With no such move left, the opening ends early.
    if (quiet.empty()) break;
    report.game.Play(quiet[std::uniform_int_distribution<std::size_t>(0, quiet.size() - 1)(random)]);
  }
  return report;
}

// Each game starts its own two processes; a side whose program does not start loses the game.
GameReport PlayGame(const MatchOptions& options, int index) {
  GameReport report = PlanGame(options, index);
  // sides[0] moves first.
  const EngineSide* sides[2] = {report.aFirst ? &options.a : &options.b, report.aFirst ? &options.b : &options.a};
  const char* names[2] = {report.aFirst ? "A" : "B", report.aFirst ? "B" : "A"};
  EngineProcess engines[2];
  // The side at `seat` (0 moves first) loses.
  const auto lose = [&](int seat, const std::string& why) {
    report.end = GameEnd::Fault;
    report.reason = std::string(names[seat]) + " " + why;
    // Seat 0 is A exactly when A moves first; A losing scores 0, B losing scores 2.
    report.aPoints2 = (seat == 0) == report.aFirst ? 0 : 2;
  };
  for (int seat = 0; seat < 2; ++seat) {
    if (auto fault = StartEngine(engines[seat], *sides[seat]); !fault.empty()) {
      lose(seat, "did not start: " + fault);
      return report;
    }
  }
  // Counts both sides' moves: with 300 each, the game is drawn once Played() reaches 600.
  const std::size_t moveLimit = 2 * static_cast<std::size_t>(options.maxMoves);
  while (InProgress(report.game.State())) {
    if (report.game.Played() >= moveLimit) {
      report.end = GameEnd::MoveLimit;
      report.aPoints2 = 1;
      report.reason = std::to_string(options.maxMoves) + " moves each";
      break;
    }
    // CurrentPlayer is 1 or 2, so this gives the seat index.
    const int seat = report.game.State().CurrentPlayer - 1;
    // --timeout, when given, replaces each side's own deadline.
    const milliseconds deadline = options.timeout.value_or(sides[seat]->limit->Deadline());
    if (auto fault = AskForMove(engines[seat], *sides[seat], deadline, report.game); !fault.empty()) {
      // The faulty program is killed and reaped at once; Quit below then finds it gone and
      // returns.
      engines[seat].Kill();
      lose(seat, fault);
      break;
    }
  }
  // A five scores 2 or 0 for A, by the same seat rule as a fault.
  if (report.game.State().Winner != 0) {
    const int seat = report.game.State().Winner - 1;
    report.end = GameEnd::Five;
    report.aPoints2 = (seat == 0) == report.aFirst ? 2 : 0;
    report.reason = "five in a row after " + std::to_string(report.game.Played()) + " moves";
  }
  for (EngineProcess& engine : engines) engine.Quit(kQuitGrace);
  return report;
}

// With SIGPIPE ignored, writing to a dead engine makes Send return false instead of ending the
// tool.
MatchResult RunMatch(const MatchOptions& options, std::ostream& log) {
  // A program that dies while it is written to must not end the match.
  std::signal(SIGPIPE, SIG_IGN);
  MatchResult result;
  // Each side is started and stopped once before any game, so a bad command ends the match with
  // one error rather than losing every game.
  for (const EngineSide* side : {&options.a, &options.b}) {
    EngineProcess probe;
    if (auto fault = StartEngine(probe, *side); !fault.empty()) {
      // A "cannot start" text already names the program.
      result.error =
          fault.starts_with("cannot start") ? fault : "engine " + Printable(side->argv.front(), 200) + " " + fault;
      return result;
    }
    probe.Quit(kQuitGrace);
  }
  if (!options.outDir.empty()) {
    std::error_code error;
    // An existing folder is not an error for create_directories.
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
      result.error = "cannot make the folder " + options.outDir + ": " + error.message();
      return result;
    }
  }

  for (const auto& [name, side] : {std::pair{"A", &options.a}, std::pair{"B", &options.b}}) {
    std::string command;
    for (const std::string& word : side->argv) {
      if (!command.empty()) command += ' ';
      command += Printable(word, 200);
    }
    log << name << ": " << command << ", " << side->limit->GoCommand() << ", threads " << side->threads << '\n';
  }
  // The mutex guards the tally, the game list and the log; `next` hands out game indexes;
  // `decided` stops new games once the SPRT decides. Games already running still finish and are
  // counted, so with several workers the tally may go past the deciding game.
  std::mutex mutex;
  std::atomic<int> next{0};
  std::atomic<bool> decided{false};
  const auto work = [&] {
    for (;;) {
      if (decided) return;
      const int index = next++;
      if (index >= options.games) return;
      // Played and written outside the lock, so games run at the same time.
      GameReport report = PlayGame(options, index);
      std::string writeError;
      report.file = WriteGame(options, report, writeError);
      const std::lock_guard lock(mutex);
      (report.aPoints2 == 2 ? result.tally.wins : report.aPoints2 == 0 ? result.tally.losses : result.tally.draws) += 1;
      log << ProgressLine(options, report, result.tally) << '\n';
      if (!writeError.empty()) log << "  not written: " << writeError << '\n';
      log.flush();
      // The ratio is recomputed from the whole tally after each game.
      if (options.sprt) {
        result.llr = LogLikelihoodRatio(result.tally, *options.sprt);
        result.decision = Decide(*result.llr, *options.sprt);
        if (result.decision != SprtDecision::Continue) decided = true;
      }
      // With several workers, games are stored in the order they finish, not by index.
      result.games.push_back(std::move(report));
    }
  };
  std::vector<std::thread> workers;
  // The calling thread is one worker; concurrency 4 with 2 games starts one extra thread.
  for (int t = 1; t < std::min(options.concurrency, options.games); ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  WriteSummary(options, result, log);
  return result;
}

// Elo and its interval print "unbounded" where the score or an interval end is at 0 % or 100 % or
// beyond.
void WriteSummary(const MatchOptions& options, const MatchResult& result, std::ostream& log) {
  const Tally& tally = result.tally;
  const EloEstimate elo = EstimateElo(tally);
  char score[64];
  std::snprintf(score, sizeof score, "%.1f %%", 100 * tally.Score());
  log << "A wins " << tally.wins << ", losses " << tally.losses << ", draws " << tally.draws << " in " << tally.Games()
      << " games; score " << score << '\n';
  log << "Elo difference " << Formatted(elo.elo, "%+.1f") << ", 95 % interval " << Formatted(elo.lower, "%+.1f")
      << " to " << Formatted(elo.upper, "%+.1f") << '\n';
  if (options.sprt) {
    const SprtBounds& b = *options.sprt;
    char text[160];
    // The LLR prints as 0 when no game was counted; snprintf cuts the line at 160 bytes.
    std::snprintf(text, sizeof text, "SPRT elo0 %g elo1 %g alpha %g beta %g: LLR %.2f, bounds %.2f to %.2f: ", b.elo0,
                  b.elo1, b.alpha, b.beta, result.llr.value_or(0.0), b.Lower(), b.Upper());
    log << text
        << (result.decision == SprtDecision::AcceptH1   ? "H1 accepted"
            : result.decision == SprtDecision::AcceptH0 ? "H0 accepted"
                                                        : "undecided")
        << '\n';
  }
}

}  // namespace kolmaret::match
