// SPDX-License-Identifier: MIT
// A network game on this screen, from the module's dialog to leaving it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "ui/control/network_match.h"
#include "ui/platform/platform.h"

class QMessageBox;
class QWidget;

namespace kolmaret {

class GameController;

// ゲーム → ネットワーク対戦 and the match it starts: opening the network
// module's dialog, taking the match it hands over, putting the peer's
// questions to the player and the answers back, and leaving. The controller
// plays the match's game; what the title and the players' line should say is
// reported, for the window to show.
class NetworkGame : public QObject {
  Q_OBJECT

 public:
  // Who plays, as the players' line says it: `line` has %1 where this
  // screen's player is named and %2 for the peer; the names come apart, so a
  // view short of room may shorten them alone. No match: an empty line.
  struct Players {
    QString line;
    QString local;
    QString peer;
  };

  // Messages and questions open over `window`.
  NetworkGame(GameController& controller, Platform platform, QWidget* window);

  NetworkMatch* Match() const { return match_; }

  // Opens the module's dialog: a match still playing is left first, if the
  // player agrees; one waiting or whose peer has gone gives way at once.
  // Without the module the player is told so.
  void Open();
  // Plays the match a network dialog started, in place of any other.
  void Take(NetworkMatch* match);
  // True when no match is left: during one, asks whether to leave it and
  // leaves when told so.
  bool MayLeave();
  void Leave();

  QString Title() const;
  Players PlayersLine() const;

 signals:
  void statusChanged();   // Title() or PlayersLine() may read otherwise now
  void actionsChanged();  // what the menus may offer changed
  void taken();           // a match began on this screen

 private:
  void OfferRematch();
  QString PeerName() const;
  QMessageBox* Ask(const QString& text, std::function<void(bool)> answer);
  // A question the peer asked, withdrawn when its connection ends.
  void AskForPeer(const QString& text, std::function<void(bool)> answer);
  void WithdrawPeerQuestions();
  void InformLater(const QString& text);

  GameController& controller_;
  Platform platform_;
  QWidget* window_;
  QPointer<NetworkMatch> match_;
  std::vector<QPointer<QMessageBox>> peerQuestions_;  // open, or deleted since
};

}  // namespace kolmaret
