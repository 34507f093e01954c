// SPDX-License-Identifier: MIT
// The dialog that hosts or joins a network game and hands the started match on.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

#include "ui/control/network_match.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kolmaret {

class HostFinder;
class TcpMatch;
namespace net {
struct Announcement;
}

// ゲーム → ネットワーク対戦: host a game and wait for the friend who has the
// code, or join one. It starts the match and watches it until the game is
// on, then closes and hands the match to `started`. Cancel, or the close
// box, stops a wait at once.
class NetworkDialog : public QDialog, private MatchEvents {
  Q_OBJECT

 public:
  NetworkDialog(MatchBoard& board, MatchStarted started, QWidget* mainWindow);
  ~NetworkDialog() override;

  // The player's name as first offered: the one used last, or the login name.
  static QString DefaultName();

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  QWidget* MakeHostPage();
  QWidget* MakeJoinPage();
  void Retranslate();
  void Host();
  void Join();
  void Watch(TcpMatch* match);
  // What the match being set up reports.
  void StageChanged(MatchStage stage) override;
  void PeerMoved(Move) override {}
  void UndoAsked() override {}
  void UndoAnswered(bool) override {}
  void RematchAsked() override {}
  void RematchAnswered(bool) override {}
  void ReplaceAsked() override {}
  void LockoutChanged(bool locked) override;
  void GuestTurnedAway(const QString& text) override;
  void ConnectionEnded(const QString& text) override;
  QString WaitingText() const;
  void StopWaiting();
  void SetBusy(bool busy);
  void ListenForHosts(int page);
  void Heard(const QString& address, const net::Announcement& announcement);
  void SaveChoices();
  QString Name(QLineEdit* field) const;

  MatchBoard& board_;
  MatchStarted started_;
  QString code_;
  QTabWidget* tabs_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* cancel_ = nullptr;
  // Host page.
  QLabel* addressesCaption_ = nullptr;
  QLabel* addresses_ = nullptr;
  QLabel* hostPortCaption_ = nullptr;
  QSpinBox* hostPort_ = nullptr;
  QLabel* codeCaption_ = nullptr;
  QLineEdit* codeShown_ = nullptr;
  QPushButton* copy_ = nullptr;
  QLabel* firstCaption_ = nullptr;
  QComboBox* first_ = nullptr;
  QCheckBox* continueBoard_ = nullptr;
  QLabel* hostNameCaption_ = nullptr;
  QLineEdit* hostName_ = nullptr;
  QPushButton* hostButton_ = nullptr;
  // Join page.
  QLabel* foundCaption_ = nullptr;
  QListWidget* found_ = nullptr;
  QLabel* addressCaption_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLabel* joinPortCaption_ = nullptr;
  QSpinBox* joinPort_ = nullptr;
  QLabel* joinCodeCaption_ = nullptr;
  QLineEdit* joinCode_ = nullptr;
  QLabel* joinNameCaption_ = nullptr;
  QLineEdit* joinName_ = nullptr;
  QPushButton* joinButton_ = nullptr;

  HostFinder* finder_ = nullptr;
  QPointer<TcpMatch> match_;  // while it is being set up
};

}  // namespace kolmaret
