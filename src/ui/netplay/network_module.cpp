// SPDX-License-Identifier: MIT
// The kolmaret_network module's one entry; see ui/control/network_match.h.
#include <QtGlobal>

#include "ui/control/network_match.h"
#include "ui/netplay/network_dialog.h"

extern "C" Q_DECL_EXPORT void kolmaret_OpenNetworkDialog(kolmaret::MatchBoard& board, QWidget* window,
                                                          kolmaret::MatchStarted started) {
  auto* dialog = new kolmaret::NetworkDialog(board, std::move(started), window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

// The program calls it through this type: the two must agree.
static_assert(std::is_same_v<decltype(&kolmaret_OpenNetworkDialog), kolmaret::OpenNetworkDialogFunction>);
