// SPDX-License-Identifier: MIT
// Regenerates the game's pictures and sound: make_assets <assets-dir>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

// The same disc the game paints on its board.
#include "../../src/ui/disc_painting.h"

namespace {

struct Rgb { int r, g, b; };

constexpr int kDiscSize = static_cast<int>(kolmaret::discs::kDesignSquare);

// Bottom tier first.
constexpr std::array<Rgb, 5> kTierColours{{
    {128, 64, 0}, {192, 64, 0}, {255, 128, 0}, {255, 192, 128}, {255, 224, 192},
}};
// Bar widths as laid out on the 32 px grid, bottom bar first.
constexpr std::array<int, 5> kBarWidths32{30, 24, 18, 12, 6};
constexpr int kBarHeight32 = 7;
constexpr std::array<int, 5> kIconSizes{32, 48, 64, 128, 256};

constexpr int kSampleRate = 44100;

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

bool savePng(const QImage &img, const QString &path)
{
    if (img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QImage makeDisc(QColor body)
{
    QImage img(kDiscSize, kDiscSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    kolmaret::discs::Paint(p, QRectF(0, 0, kDiscSize, kDiscSize), body);
    return img;
}

// Keeps (size - w) even so every bar centres on whole pixels.
int snapWidth(double w, int size)
{
    int iw = static_cast<int>(std::lround(w));
    if ((size - iw) % 2 != 0)
        iw += (iw < w) ? 1 : -1;
    return iw;
}

// Integer rectangles without antialiasing keep the 32 px icon crisp; neighbouring
// bars share their touching outline row so every line stays one stroke thick.
QImage makeIcon(int size)
{
    const double k = size / 32.0;
    const int line = std::max(1, static_cast<int>(std::lround(k)));
    const int barH = static_cast<int>(std::lround(kBarHeight32 * k));
    const int total = 5 * barH - 4 * line;
    int y = (size - total + 1) / 2 + total - barH;  // top of the bottom bar

    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (std::size_t i = 0; i < kTierColours.size(); ++i) {
        const int w = snapWidth(kBarWidths32[i] * k, size);
        const QRect bar((size - w) / 2, y, w, barH);
        p.fillRect(bar, Qt::black);
        p.fillRect(bar.adjusted(line, line, -line, -line), toQColor(kTierColours[i]));
        y -= barH - line;
    }
    return img;
}

// A rising C major arpeggio into a held chord, with a few decaying harmonics
// and a gentle vibrato so it reads as brass rather than a bare sine.
std::vector<std::int16_t> makeFanfare()
{
    struct Note { double freq, start, length, gain; };
    constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50;
    constexpr std::array<Note, 7> notes{{
        {C5, 0.00, 0.16, 1.0}, {E5, 0.15, 0.16, 1.0}, {G5, 0.30, 0.16, 1.0},
        // Four chord voices at half gain keep the chord only a little louder than the lead-in.
        {C5, 0.45, 1.55, 0.5}, {E5, 0.45, 1.55, 0.5}, {G5, 0.45, 1.55, 0.5}, {C6, 0.45, 1.55, 0.5},
    }};
    constexpr std::array<double, 6> harmonics{1.0, 0.65, 0.45, 0.3, 0.18, 0.1};
    constexpr double kDuration = 2.0, kAttack = 0.02, kRelease = 0.06, kFadeOut = 0.35;
    constexpr double kPeak = 0.7079;  // -3 dBFS
    constexpr double tau = 2.0 * std::numbers::pi;

    std::vector<double> mix(static_cast<std::size_t>(kDuration * kSampleRate), 0.0);
    for (const Note &n : notes) {
        const auto first = static_cast<std::size_t>(n.start * kSampleRate);
        const auto count = static_cast<std::size_t>((n.length + kRelease) * kSampleRate);
        double phase = 0.0;  // accumulated so the vibrato bends pitch without drifting
        for (std::size_t s = 0; s < count && first + s < mix.size(); ++s) {
            const double t = static_cast<double>(s) / kSampleRate;
            double env = std::min(1.0, t / kAttack) * (0.75 + 0.25 * std::exp(-t * 8.0));
            if (t > n.length)
                env *= std::max(0.0, 1.0 - (t - n.length) / kRelease);
            const double vibrato = 0.004 * std::min(1.0, t / 0.4) * std::sin(tau * 5.5 * t);
            double v = 0.0;
            for (std::size_t h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
            mix[first + s] += n.gain * env * v;
            phase += tau * n.freq * (1.0 + vibrato) / kSampleRate;
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double left = static_cast<double>(mix.size() - i) / kSampleRate;
        if (left < kFadeOut)
            mix[i] *= left / kFadeOut;
    }
    double maxAbs = 0.0;
    for (double v : mix)
        maxAbs = std::max(maxAbs, std::abs(v));
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] / maxAbs * kPeak * 32767.0));
    return pcm;
}

void putLE(QByteArray &out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool saveWav(const std::vector<std::int16_t> &pcm, const QString &path)
{
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    QByteArray out;
    out.append("RIFF");
    putLE(out, 36 + dataBytes, 4);
    out.append("WAVEfmt ");
    putLE(out, 16, 4);               // fmt chunk size
    putLE(out, 1, 2);                // PCM
    putLE(out, 1, 2);                // mono
    putLE(out, kSampleRate, 4);
    putLE(out, kSampleRate * 2, 4);  // byte rate
    putLE(out, 2, 2);                // block align
    putLE(out, 16, 2);               // bits per sample
    out.append("data");
    putLE(out, dataBytes, 4);
    for (std::int16_t s : pcm)
        putLE(out, static_cast<std::uint16_t>(s), 2);

    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(out) == out.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets-dir>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char *sub : {"discs", "icon", "sound"})
        root.mkpath(QString::fromLatin1(sub));

    bool ok = true;
    for (std::size_t i = 0; i < kolmaret::discs::kBodies.size(); ++i)
        ok &= savePng(makeDisc(kolmaret::discs::kBodies[i]),
                      root.filePath(QString::asprintf("discs/disc_%02zu.png", i + 1)));
    for (int size : kIconSizes)
        ok &= savePng(makeIcon(size), root.filePath(QString::asprintf("icon/kolmaret_%d.png", size)));
    ok &= saveWav(makeFanfare(), root.filePath(QStringLiteral("sound/SYOSYA.wav")));
    return ok ? 0 : 1;
}
