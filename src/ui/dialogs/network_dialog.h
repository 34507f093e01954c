// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kolmaret {

class GameController;
class HostFinder;
class NetworkMatch;
namespace net {
struct Announcement;
}

// ゲーム → ネットワーク対戦: host a game and wait for the friend who has the
// code, or join one. It starts the match and watches it until the game is
// on, then closes; the match then belongs to the main window. Cancel, or
// the close box, stops a wait at once.
class NetworkDialog : public QDialog {
  Q_OBJECT

 public:
  NetworkDialog(GameController& controller, QWidget* mainWindow);
  ~NetworkDialog() override;

  // The player's name as first offered: the one used last, or the login name.
  static QString DefaultName();

  QTabWidget* Tabs() const { return tabs_; }
  const QString& Code() const { return code_; }

 signals:
  // A match began: the main window takes it over and plays it.
  void matchStarted(kolmaret::NetworkMatch* match);

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  QWidget* MakeHostPage();
  QWidget* MakeJoinPage();
  void Retranslate();
  void Host();
  void Join();
  void Watch(NetworkMatch* match);
  void StopWaiting();
  void SetBusy(bool busy);
  void ListenForHosts(int page);
  void Heard(const QString& address, const net::Announcement& announcement);
  void SaveChoices();
  QString Name(QLineEdit* field) const;

  GameController& controller_;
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
  QPointer<NetworkMatch> match_;  // while it is being set up
};

}  // namespace kolmaret
