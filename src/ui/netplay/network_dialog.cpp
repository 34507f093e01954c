// SPDX-License-Identifier: MIT
// The network dialog: host or join, the code, the names kept, the match watched until play.
#include "ui/netplay/network_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "net/discovery.h"
#include "net/join_code.h"
#include "net/session.h"
#include "net/wire.h"
#include "ui/transport/game_host.h"
#include "ui/transport/host_finder.h"
#include "ui/transport/system_crypto.h"
#include "ui/netplay/tcp_match.h"
#include "ui/storage/kept_settings.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

namespace {

// Both pages keep one port and one name under these keys, taken from whichever page was in use;
// the address belongs to the join page alone.
const QString kPortKey = QStringLiteral("network/port");
const QString kNameKey = QStringLiteral("network/name");
const QString kAddressKey = QStringLiteral("network/address");

// A name is shown to the peer as plain text and kept to its limit here too.
QString Cut(const QString& text) {
  // PlainText limits the text to net::kMaxNameCharacters; trimming afterwards turns a name of
  // blanks into an empty one, which Name() then replaces with DefaultName().
  const std::string plain = net::PlainText(text.toStdString(), net::kMaxNameCharacters);
  return QString::fromStdString(plain).trimmed();
}

// The addresses a friend could type, loopback left out.
QString OwnAddresses() {
  // One address per line for the host page's label; link-local addresses are left out as well as
  // loopback, and with none left the result is an empty string.
  QStringList shown;
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.isLoopback() || address.isLinkLocal()) continue;
    shown << address.toString();
  }
  return shown.join(QLatin1Char('\n'));
}

// A kept value outside 1024–65535 is clamped by QSpinBox, and with nothing kept net::kDefaultPort
// is offered.
QSpinBox* PortBox(QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(1024, 65535);
  box->setValue(GameSettings().value(kPortKey, net::kDefaultPort).toInt());
  return box;
}

}  // namespace

// Tried in order: the name kept by SaveChoices, the USER environment variable, then the home
// directory's name; the first non-empty one is cut to the wire limit.
QString NetworkDialog::DefaultName() {
  QString name = GameSettings().value(kNameKey).toString();
  if (name.isEmpty()) name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = QDir::home().dirName();
  return Cut(name);
}

// code_ is set in the initialiser list because MakeHostPage shows and copies it; each dialog draws
// a new code.
NetworkDialog::NetworkDialog(MatchBoard& board, MatchStarted started, QWidget* mainWindow)
    : QDialog(mainWindow), board_(board), started_(std::move(started)), code_(QString::fromStdString(NewJoinCode())) {
  setObjectName(QStringLiteral("ネットワーク対戦"));
  setWindowIcon(WindowIcon());
  // Tab 0 is the host page and tab 1 the join page; SaveChoices, ListenForHosts and Retranslate
  // all go by these indices.
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("ホストか参加か"));
  tabs_->addTab(MakeHostPage(), QString());
  tabs_->addTab(MakeJoinPage(), QString());
  // Plain text, because a status message can carry words the peer sent.
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("状態"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("キャンセル"));
  // Cancel goes through the reject override, which stops any wait and the host finder before
  // closing.
  connect(cancel_, &QPushButton::clicked, this, &NetworkDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  // Hosts are listened for only while the player looks for one.
  connect(tabs_, &QTabWidget::currentChanged, this, &NetworkDialog::ListenForHosts);
  // Only the page's own button answers Enter, whichever button had focus.
  for (QPushButton* button : {copy_, cancel_}) button->setAutoDefault(false);
  // currentChanged fires only when the page changes, so the starting page's default button and
  // finder are set up by hand.
  ListenForHosts(tabs_->currentIndex());
  // Every caption and button was made without text; Retranslate gives them their words and their
  // accessible names.
  Retranslate();
}

// A match still being set up belongs to the dialog and is left and deleted here; one already
// handed on has cleared match_.
NetworkDialog::~NetworkDialog() { StopWaiting(); }

QWidget* NetworkDialog::MakeHostPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ホスト"));
  auto* form = new QFormLayout(page);
  addressesCaption_ = new QLabel(page);
  addresses_ = new QLabel(OwnAddresses(), page);
  addresses_->setTextFormat(Qt::PlainText);
  addresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(addressesCaption_, addresses_);
  hostPortCaption_ = new QLabel(page);
  hostPort_ = PortBox(page);
  hostPort_->setObjectName(QStringLiteral("ホストのポート"));
  form->addRow(hostPortCaption_, hostPort_);
  codeCaption_ = new QLabel(page);
  codeShown_ = new QLineEdit(code_, page);
  codeShown_->setObjectName(QStringLiteral("参加コード"));
  codeShown_->setReadOnly(true);
  copy_ = new QPushButton(page);
  copy_->setObjectName(QStringLiteral("コピー"));
  // Copies code_ itself, the same code the read-only field shows.
  connect(copy_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(code_); });
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(codeShown_);
  codeRow->addWidget(copy_);
  form->addRow(codeCaption_, codeRow);
  firstCaption_ = new QLabel(page);
  first_ = new QComboBox(page);
  first_->setObjectName(QStringLiteral("先手"));
  // Three placeholders worded by Retranslate; Host() maps indices 0, 1 and 2 to FirstMove::Host,
  // Guest and Random.
  first_->addItems({QString(), QString(), QString()});
  form->addRow(firstCaption_, first_);
  continueBoard_ = new QCheckBox(page);
  continueBoard_->setObjectName(QStringLiteral("盤の対局を続ける"));
  // Continuing the board's game can be chosen only while one is under way, and is then ticked
  // until the player unticks it.
  continueBoard_->setEnabled(board_.BoardGameUnderWay());
  continueBoard_->setChecked(board_.BoardGameUnderWay());
  form->addRow(QString(), continueBoard_);
  hostNameCaption_ = new QLabel(page);
  hostName_ = new QLineEdit(DefaultName(), page);
  hostName_->setObjectName(QStringLiteral("ホストの名前"));
  hostName_->setMaxLength(static_cast<int>(net::kMaxNameCharacters));
  form->addRow(hostNameCaption_, hostName_);
  hostButton_ = new QPushButton(page);
  hostButton_->setObjectName(QStringLiteral("待機開始"));
  hostButton_->setDefault(true);
  connect(hostButton_, &QPushButton::clicked, this, &NetworkDialog::Host);
  form->addRow(QString(), hostButton_);
  return page;
}

QWidget* NetworkDialog::MakeJoinPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("参加"));
  auto* form = new QFormLayout(page);
  foundCaption_ = new QLabel(page);
  found_ = new QListWidget(page);
  found_->setObjectName(QStringLiteral("見つかった対局"));
  // Picking a heard host fills the address and port from the roles Heard stored; item is null when
  // the selection is cleared, and the fields then keep what they had.
  connect(found_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (!item) return;
    address_->setText(item->data(Qt::UserRole).toString());
    joinPort_->setValue(item->data(Qt::UserRole + 1).toInt());
  });
  form->addRow(foundCaption_, found_);
  addressCaption_ = new QLabel(page);
  address_ = new QLineEdit(GameSettings().value(kAddressKey).toString(), page);
  address_->setObjectName(QStringLiteral("アドレス"));
  address_->setMaxLength(255);
  form->addRow(addressCaption_, address_);
  joinPortCaption_ = new QLabel(page);
  joinPort_ = PortBox(page);
  joinPort_->setObjectName(QStringLiteral("参加先のポート"));
  form->addRow(joinPortCaption_, joinPort_);
  joinCodeCaption_ = new QLabel(page);
  joinCode_ = new QLineEdit(page);
  joinCode_->setObjectName(QStringLiteral("入力した参加コード"));
  // ReadJoinCode, not this length, decides whether the typed code is valid.
  joinCode_->setMaxLength(20);
  form->addRow(joinCodeCaption_, joinCode_);
  joinNameCaption_ = new QLabel(page);
  joinName_ = new QLineEdit(DefaultName(), page);
  joinName_->setObjectName(QStringLiteral("参加者の名前"));
  joinName_->setMaxLength(static_cast<int>(net::kMaxNameCharacters));
  form->addRow(joinNameCaption_, joinName_);
  joinButton_ = new QPushButton(page);
  joinButton_->setObjectName(QStringLiteral("参加する"));
  connect(joinButton_, &QPushButton::clicked, this, &NetworkDialog::Join);
  form->addRow(QString(), joinButton_);
  return page;
}

void NetworkDialog::Retranslate() {
  setWindowTitle(tr("ネットワーク対戦"));
  tabs_->setTabText(0, tr("ホスト"));
  tabs_->setTabText(1, tr("参加"));
  cancel_->setText(tr("キャンセル"));
  addressesCaption_->setText(tr("このコンピューターのアドレス:"));
  hostPortCaption_->setText(tr("ポート:"));
  codeCaption_->setText(tr("参加コード:"));
  copy_->setText(tr("コピー"));
  firstCaption_->setText(tr("先手:"));
  first_->setItemText(0, tr("自分"));
  first_->setItemText(1, tr("相手"));
  first_->setItemText(2, tr("ランダム"));
  continueBoard_->setText(tr("盤の対局を続ける"));
  hostNameCaption_->setText(tr("名前:"));
  hostButton_->setText(tr("待機開始"));
  foundCaption_->setText(tr("近くの対局:"));
  addressCaption_->setText(tr("相手のアドレス:"));
  joinPortCaption_->setText(tr("ポート:"));
  joinCodeCaption_->setText(tr("参加コード:"));
  joinNameCaption_->setText(tr("名前:"));
  joinButton_->setText(tr("参加"));
  // A screen reader names each field by its caption, the colon left off.
  const std::pair<QWidget*, QLabel*> named[] = {
      {addresses_, addressesCaption_}, {hostPort_, hostPortCaption_}, {codeShown_, codeCaption_},
      {first_, firstCaption_},         {hostName_, hostNameCaption_}, {found_, foundCaption_},
      {address_, addressCaption_},     {joinPort_, joinPortCaption_}, {joinCode_, joinCodeCaption_},
      {joinName_, joinNameCaption_}};
  // Both the ASCII colon and the full-width colon U+FF1A are dropped, so "ポート:" gives the
  // accessible name "ポート".
  for (const auto& [field, caption] : named) {
    QString name = caption->text();
    if (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
    field->setAccessibleName(name);
  }
}

void NetworkDialog::changeEvent(QEvent* event) {
  // Qt sends LanguageChange when a translator is installed or removed, so every text follows the
  // window's language.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

QString NetworkDialog::Name(QLineEdit* field) const {
  // A field that cuts down to nothing still sends the default name.
  const QString name = Cut(field->text());
  return name.isEmpty() ? DefaultName() : name;
}

void NetworkDialog::SaveChoices() {
  QSettings settings = GameSettings();
  // The current tab picks which page's port and name are kept; the address is kept only when
  // joining.
  settings.setValue(kPortKey, tabs_->currentIndex() == 0 ? hostPort_->value() : joinPort_->value());
  settings.setValue(kNameKey, Name(tabs_->currentIndex() == 0 ? hostName_ : joinName_));
  if (tabs_->currentIndex() == 1) settings.setValue(kAddressKey, address_->text().trimmed());
}

void NetworkDialog::SetBusy(bool busy) {
  // Only the tabs are disabled, leaving Cancel and the status label live while a match is set up.
  tabs_->setEnabled(!busy);
}

void NetworkDialog::Host() {
  auto* host = new GameHost(code_.toStdString(), Name(hostName_).toStdString());
  // Listen returns an empty string on success and the reason otherwise; on failure the host is
  // deleted and the dialog stays open for another port.
  const QString failure = host->Listen(static_cast<quint16>(hostPort_->value()));
  if (!failure.isEmpty()) {
    delete host;
    status_->setText(tr("ポート %1 で待機できませんでした。別のポートを選んでください。（%2）").arg(hostPort_->value()).arg(failure));
    return;
  }
  hostPort_->setValue(host->Port());  // the one chosen, or the system's for a test's port 0
  SaveChoices();
  const FirstMove first = first_->currentIndex() == 0   ? FirstMove::Host
                          : first_->currentIndex() == 1 ? FirstMove::Guest
                                                        : FirstMove::Random;
  // The match makes the host its child, so from here the host goes with the match.
  auto* match = new TcpMatch(board_, host, first, continueBoard_->isChecked(), Name(hostName_));
  status_->setText(WaitingText());
  Watch(match);
}

void NetworkDialog::Join() {
  // Checked before anything is saved: an unreadable code or an empty address returns with only a
  // status message.
  const std::optional<std::string> code = net::ReadJoinCode(joinCode_->text().toStdString());
  if (!code) {
    status_->setText(tr("参加コードは、ホストの画面に出ている8文字です（数字の0と1、英字のOとIは使われません）。"));
    return;
  }
  const QString address = address_->text().trimmed();
  if (address.isEmpty()) {
    status_->setText(tr("相手のアドレスを入力するか、近くの対局から選んでください。"));
    return;
  }
  SaveChoices();
  // The guest's match starts connecting at once; its progress comes back through the MatchEvents
  // methods below.
  auto* match = new TcpMatch(board_, address, static_cast<quint16>(joinPort_->value()), *code, Name(joinName_));
  status_->setText(tr("%1 に接続しています…").arg(address));
  Watch(match);
}

// Until the game is on, the match is this dialog's; then the window's.
void NetworkDialog::Watch(TcpMatch* match) {
  // match_ is a QPointer, so it reads null if the match is deleted elsewhere.
  match_ = match;
  match->Report(*this);
  SetBusy(true);
}

QString NetworkDialog::WaitingText() const {
  return tr("相手の参加を待っています… 参加コード %1 とアドレスを相手に伝えてください。").arg(code_);
}

void NetworkDialog::StageChanged(MatchStage stage) {
  // Other stages keep the dialog open; a report after the handover finds match_ null and is
  // ignored.
  if (!match_ || (stage != MatchStage::Playing && stage != MatchStage::Deciding)) return;
  // Ownership moves to a unique_ptr and match_ is cleared before started_ runs, so StopWaiting in
  // the destructor leaves the handed-on match alone.
  std::unique_ptr<MatchDriver> match(match_.data());
  match_ = nullptr;
  // The window hears the match from now on, the question a Deciding guest
  // is about to ask included.
  started_(std::move(match));
  // The module entry opened the dialog with WA_DeleteOnClose, so closing it here also deletes it.
  accept();
}

void NetworkDialog::LockoutChanged(bool locked) {
  status_->setText(locked ? tr("参加コードの誤りが続いたため、1分間は参加を受け付けません。") : WaitingText());
}

// The host waits on; the player sees what came and went.
void NetworkDialog::GuestTurnedAway(const QString& text) {
  status_->setText(QStringLiteral("%1\n%2").arg(WaitingText(), text));
}

void NetworkDialog::ConnectionEnded(const QString& text) {
  // Shown before StopWaiting, which re-enables the tabs so the player can try again; for a host
  // the GameHost goes too, since Leave deletes it.
  status_->setText(text);
  StopWaiting();
}

// The match may be the one reporting: it goes once its report is done.
void NetworkDialog::StopWaiting() {
  // Silenced before Leave, so whatever the match reports while leaving no longer reaches this
  // dialog.
  if (TcpMatch* match = match_.data()) {
    match_ = nullptr;
    match->Silence();
    match->Leave();
    match->deleteLater();
  }
  if (tabs_) SetBusy(false);
}

void NetworkDialog::reject() {
  StopWaiting();
  // Page -1 deletes the finder and clears both default buttons.
  ListenForHosts(-1);
  QDialog::reject();
}

void NetworkDialog::ListenForHosts(int page) {
  // Enter presses the button of the page in sight.
  hostButton_->setDefault(page == 0);
  joinButton_->setDefault(page == 1);
  // The finder exists only while the join page is shown; deleting it stops listening for
  // announcements.
  if (page == 1 && finder_ == nullptr) {
    finder_ = new HostFinder(this);
    connect(finder_, &HostFinder::heard, this, &NetworkDialog::Heard);
  } else if (page != 1 && finder_ != nullptr) {
    delete finder_;
    finder_ = nullptr;
  }
}

void NetworkDialog::Heard(const QString& address, const net::Announcement& announcement) {
  const QString name = QString::fromStdString(announcement.name);
  const QString shown = tr("%1（%2 ポート %3）").arg(name, address).arg(announcement.port);
  for (int row = 0; row < found_->count(); ++row) {
    QListWidgetItem* item = found_->item(row);
    // A host is known by its address and port together; hearing it again only refreshes its text,
    // a new name for example, instead of adding a second row.
    if (item->data(Qt::UserRole).toString() == address && item->data(Qt::UserRole + 1).toInt() == announcement.port) {
      item->setText(shown);
      return;
    }
  }
  auto* item = new QListWidgetItem(shown, found_);
  item->setData(Qt::UserRole, address);
  item->setData(Qt::UserRole + 1, announcement.port);
}

}  // namespace kolmaret
