// SPDX-License-Identifier: MIT
// The system's HMAC-SHA-256 against its published vector, and fresh join codes.
#include <QtTest>
#include <array>
#include <set>

#include "net/join_code.h"
#include "support/qtest_suites.h"
#include "ui/transport/system_crypto.h"

namespace kolmaret {

class SystemCryptoTest : public QObject {
  Q_OBJECT

 private slots:
  void hmacIsHmacSha256();
  void joinCodesAreFreshAndReadable();
};

// RFC 4231, test case 2.
void SystemCryptoTest::hmacIsHmacSha256() {
  const net::Digest digest = SystemCrypto().hmac("Jefe", "what do ya want for nothing?");
  // The digest's bytes as lowercase hex, the form the expected string takes.
  const QByteArray hex = QByteArray(reinterpret_cast<const char*>(digest.data()), digest.size()).toHex();
  QCOMPARE(hex, QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
}

void SystemCryptoTest::joinCodesAreFreshAndReadable() {
  std::set<std::string> codes;
  for (int i = 0; i < 100; ++i) {
    const std::string code = NewJoinCode();
    // Each fresh code must come back unchanged through the reader, so the generator only makes
    // codes the reader accepts as they are.
    QCOMPARE(net::ReadJoinCode(code), std::optional(code));
    codes.insert(code);
  }
  // A hundred distinct entries means no code repeated in the run.
  QCOMPARE(codes.size(), std::size_t{100});
}

}  // namespace kolmaret

// Registers the suite as system_crypto_test, run with a QCoreApplication when the program's first
// argument names it.
KOLMARET_QTEST_GUILESS_MAIN(kolmaret::SystemCryptoTest)
#include "system_crypto_test.moc"
