// SPDX-License-Identifier: MIT
// The datagram a waiting host announces itself with, written and read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolmaret::net {

inline constexpr std::uint16_t kDefaultPort = 47286;
inline constexpr std::uint16_t kDiscoveryPort = 47287;
inline constexpr std::size_t kMaxDatagramBytes = 512;

// What a waiting host broadcasts: its game's port and its player's name.
struct Announcement {
  std::uint16_t port = 0;
  std::string name;  // plain text, already cut to its limit
  friend bool operator==(const Announcement&, const Announcement&) = default;
};

std::string AnnouncementDatagram(const Announcement& announcement);
// Anything else that arrives on the port reads as nothing.
std::optional<Announcement> ReadAnnouncement(std::string_view datagram);

}  // namespace kolmaret::net
