// SPDX-License-Identifier: MIT
// The announcement datagram: written from a port and a name, read back strictly.
#include "net/discovery.h"

#include "net/protocol.h"
#include "net/wire.h"

namespace kolmaret::net {

namespace {
// An announcement is this prefix, the port in decimal, one space, then the name. For example,
// "KOLMARET-NET 1 HOST 47286 Ann" reads as port 47286 and name "Ann".
constexpr std::string_view kAnnouncementStart = "KOLMARET-NET 1 HOST ";
constexpr std::uint32_t kLargestPort = 65535;
constexpr std::size_t kLongestPort = 5;
}  // namespace

std::string AnnouncementDatagram(const Announcement& announcement) {
  return std::string(kAnnouncementStart) + std::to_string(announcement.port) + ' ' +
         PlainText(announcement.name, kMaxNameCharacters);
}

std::optional<Announcement> ReadAnnouncement(std::string_view datagram) {
  if (datagram.size() > kMaxDatagramBytes || !datagram.starts_with(kAnnouncementStart)) return std::nullopt;
  datagram.remove_prefix(kAnnouncementStart.size());
  const std::size_t space = datagram.find(' ');
  // The port must be one to five characters, followed by a space.
  if (space == std::string_view::npos || space == 0 || space > kLongestPort) return std::nullopt;
  const std::string_view digits = datagram.substr(0, space);
  // A leading zero is refused, so each port has only one spelling; this also turns away port 0.
  if (digits.front() == '0') return std::nullopt;
  std::uint32_t port = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    // With at most five digits the value stays below 100000, so it cannot overflow before the
    // range check.
    port = port * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  if (port > kLargestPort) return std::nullopt;
  const std::string_view name = datagram.substr(space + 1);
  // A name that is not valid UTF-8 drops the whole datagram.
  if (!IsUtf8(name)) return std::nullopt;
  return Announcement{static_cast<std::uint16_t>(port), PlainText(name, kMaxNameCharacters)};
}

}  // namespace kolmaret::net
