// SPDX-License-Identifier: MIT
// The announcement datagram written and read back, and what is ignored.
#include "net/discovery.h"

#include <gtest/gtest.h>

#include <ostream>

#include "net/printing.h"

namespace kolmaret::net {
namespace {

// kDefaultPort is written as 47286, and the UTF-8 name comes back unchanged.
TEST(Discovery, AnAnnouncementReadsBack) {
  const Announcement announcement{kDefaultPort, "花子"};
  EXPECT_EQ(AnnouncementDatagram(announcement), "KOLMARET-NET 1 HOST 47286 花子");
  EXPECT_EQ(ReadAnnouncement(AnnouncementDatagram(announcement)), announcement);
}

TEST(Discovery, ANameIsSentAsPlainTextWithinItsLimit) {
  // The newline becomes a space and the name is cut to 20 characters: "a b" plus 17 of the 40 c's.
  const std::string datagram = AnnouncementDatagram({1, "a\nb" + std::string(40, 'c')});
  EXPECT_EQ(datagram, "KOLMARET-NET 1 HOST 1 a b" + std::string(17, 'c'));
}

// read is nullopt for a datagram that must be ignored.
struct DatagramCase {
  std::string datagram;
  std::optional<Announcement> read;
  friend void PrintTo(const DatagramCase& c, std::ostream* os) { *os << testing::Shown(c.datagram); }
};

class Datagram : public ::testing::TestWithParam<DatagramCase> {};

TEST_P(Datagram, ReadsStrictly) { EXPECT_EQ(ReadAnnouncement(GetParam().datagram), GetParam().read); }

const std::string kStart = "KOLMARET-NET 1 HOST ";

// The port must be 1 to 65535, in plain digits with no leading zero or sign. A name may be empty
// and keeps double spaces, a tab turns into a space, and more than 20 characters are cut to 20.
// The whole datagram may be 512 bytes but not 513. Invalid UTF-8, another version, a lower-case
// "host" and GUEST are all refused.
INSTANTIATE_TEST_SUITE_P(
    Discovery, Datagram,
    ::testing::Values(
        DatagramCase{kStart + "47286 Hana", Announcement{47286, "Hana"}},
        DatagramCase{kStart + "1 Hana", Announcement{1, "Hana"}},
        DatagramCase{kStart + "65535 Hana", Announcement{65535, "Hana"}},
        DatagramCase{kStart + "47286 ", Announcement{47286, ""}},
        DatagramCase{kStart + "47286 two  words", Announcement{47286, "two  words"}},
        DatagramCase{kStart + "47286 tab\there", Announcement{47286, "tab here"}},
        DatagramCase{kStart + "47286 " + std::string(30, 'x'), Announcement{47286, std::string(20, 'x')}},
        DatagramCase{kStart + "47286 " + std::string(512 - kStart.size() - 6, 'x'),
                     Announcement{47286, std::string(20, 'x')}},
        DatagramCase{kStart + "47286 " + std::string(513 - kStart.size() - 6, 'x'), std::nullopt},
        DatagramCase{kStart + "0 Hana", std::nullopt}, DatagramCase{kStart + "65536 Hana", std::nullopt},
        DatagramCase{kStart + "047286 Hana", std::nullopt}, DatagramCase{kStart + "4728a Hana", std::nullopt},
        DatagramCase{kStart + "+4728 Hana", std::nullopt}, DatagramCase{kStart + "999999 Hana", std::nullopt},
        DatagramCase{kStart + "47286", std::nullopt}, DatagramCase{kStart + " 47286 Hana", std::nullopt},
        DatagramCase{kStart + "47286 \xC0\xAF", std::nullopt},
        DatagramCase{"KOLMARET-NET 2 HOST 47286 Hana", std::nullopt},
        DatagramCase{"KOLMARET-NET 1 host 47286 Hana", std::nullopt},
        DatagramCase{"KOLMARET-NET 1 GUEST 47286 Hana", std::nullopt}, DatagramCase{"", std::nullopt},
        DatagramCase{"KOLMARET-NET 1 " + std::string(32, 'a'), std::nullopt}));

}  // namespace
}  // namespace kolmaret::net
