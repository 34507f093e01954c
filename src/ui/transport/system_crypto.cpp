// SPDX-License-Identifier: MIT
// The protocol's cryptography from Qt and the system's secure random source.
#include "ui/transport/system_crypto.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <algorithm>

#include "net/join_code.h"

namespace kolmaret {

namespace {

// Copies exactly the view's bytes into a QByteArray, so neither key nor message needs a
// terminating null and embedded nulls are kept.
QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

void FillRandom(std::span<std::uint8_t> out) {
  // system() reads the operating system's cryptographic source.
  QRandomGenerator* source = QRandomGenerator::system();
  // bounded(256) yields 0 to 255, so every value fits one byte without skew.
  for (std::uint8_t& byte : out) byte = static_cast<std::uint8_t>(source->bounded(256));
}

}  // namespace

net::Crypto SystemCrypto() {
  net::Crypto crypto;
  crypto.hmac = [](std::string_view key, std::string_view message) {
    // Qt takes the message first and the key second, the reverse of the lambda's order.
    const QByteArray mac = QMessageAuthenticationCode::hash(Bytes(message), Bytes(key), QCryptographicHash::Sha256);
    net::Digest digest{};
    // Copies as many leading MAC bytes as net::Digest holds.
    std::copy_n(reinterpret_cast<const std::uint8_t*>(mac.constData()), digest.size(), digest.begin());
    return digest;
  };
  crypto.random = FillRandom;
  return crypto;
}

std::string NewJoinCode() {
  // The join code uses the same system source as crypto.random.
  std::array<std::uint8_t, net::kCodeRandomBytes> random{};
  FillRandom(random);
  return net::JoinCodeFrom(random);
}

}  // namespace kolmaret
