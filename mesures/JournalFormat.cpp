/*
 * Provides the byte-level format of the journal. TEcrivain appends little-endian integers, IEEE
 * floats and length-prefixed strings to a caller's buffer. Between debut and fin, it frames a
 * record as a type byte, a 4-byte payload size, the payload and a CRC-32. TLecteur reads the same
 * encodings back with bounds checks. A read past the end sets a lasting failure flag, and from
 * then on every read yields zero or empty. ecritVoie and litVoie must keep the same field order.
 */
#include "mesures/JournalFormat.h"

#include <array>
#include <cstring>

namespace journal {

namespace {

// Eight tables: eight bytes per step (the samples of a second of a run go
// through it once).
constexpr std::array<std::array<uint32_t, 256>, 8> tablesCrc()
{
    std::array<std::array<uint32_t, 256>, 8> t {};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // t[k][i] is the CRC step of byte i followed by k zero bytes, which lets eight bytes be folded
    // per loop.
    for (uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    return t;
}
constexpr auto kTablesCrc = tablesCrc();

} // namespace

uint32_t crc32(const char* octets, std::size_t taille, uint32_t crc)
{
    const auto& t = kTablesCrc;
    // The value is inverted on entry and on exit, so passing a previous result as crc continues
    // the same checksum.
    crc = ~crc;
    const auto* p = reinterpret_cast<const unsigned char*>(octets);
    while (taille >= 8) {
        // The first four bytes are merged into the running CRC. All eight bytes are then looked up
        // in the table for their distance from the end.
        const uint32_t a = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        crc = t[7][a & 0xFFu] ^ t[6][(a >> 8) & 0xFFu] ^ t[5][(a >> 16) & 0xFFu] ^ t[4][a >> 24] ^ t[3][p[4]] ^
              t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        taille -= 8;
    }
    // The remaining 0 to 7 bytes go one at a time.
    while (taille-- > 0)
        crc = t[0][(crc ^ *p++) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void TEcrivain::u32(uint32_t v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    octets(b, 4);
}

void TEcrivain::i64(int64_t v)
{
    // The low word is written first, matching TLecteur::i64.
    u32(uint32_t(uint64_t(v)));
    u32(uint32_t(uint64_t(v) >> 32));
}

void TEcrivain::f32(float v)
{
    uint32_t b;
    std::memcpy(&b, &v, 4);
    u32(b);
}

void TEcrivain::f64(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, 8);
    i64(int64_t(b));
}

void TEcrivain::octets(const char* p, std::size_t n)
{
    const std::size_t avant = tampon_.size();
    // memcpy is skipped when n is 0, so a null p with no bytes is allowed.
    tampon_.resize(avant + n);
    if (n > 0)
        std::memcpy(tampon_.data() + avant, p, n);
}

void TEcrivain::texte(const std::string& s)
{
    u32(uint32_t(s.size()));
    octets(s.data(), s.size());
}

void TEcrivain::debut(TTypeEnregistrement type)
{
    // Only one record can be open at a time, because a single start offset is kept.
    debutEnregistrement_ = tampon_.size();
    u8(uint8_t(type));
    // This is a placeholder for the size, which fin fills in.
    u32(0);
}

void TEcrivain::fin()
{
    // The size excludes the 5-byte head. A 12-byte payload grows the buffer by 17 since debut,
    // which gives 12.
    const uint32_t taille = uint32_t(tampon_.size() - debutEnregistrement_ - 5);
    for (int k = 0; k < 4; ++k)
        tampon_[debutEnregistrement_ + 1 + std::size_t(k)] = char(taille >> (8 * k));
    // The CRC covers the type, the size and the payload, and is appended after them.
    u32(crc32(tampon_.data() + debutEnregistrement_, tampon_.size() - debutEnregistrement_));
}

const char* TLecteur::octets(std::size_t n)
{
    // Comparing against n_ - i_ rather than i_ + n avoids overflow when a corrupt length is huge.
    if (echec_ || n > n_ - i_) {
        echec_ = true;
        return nullptr;
    }
    const char* p = p_ + i_;
    i_ += n;
    return p;
}

uint8_t TLecteur::u8()
{
    const char* p = octets(1);
    return p ? uint8_t(*p) : 0;
}

uint32_t TLecteur::u32()
{
    const char* p = octets(4);
    if (!p)
        return 0;
    return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
           uint32_t(uint8_t(p[3])) << 24;
}

int64_t TLecteur::i64()
{
    const uint64_t bas = u32();
    const uint64_t haut = u32();
    return int64_t(bas | haut << 32);
}

float TLecteur::f32()
{
    const uint32_t b = u32();
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

double TLecteur::f64()
{
    const uint64_t b = uint64_t(i64());
    double v;
    std::memcpy(&v, &b, 8);
    return v;
}

std::string TLecteur::texte()
{
    const uint32_t n = u32();
    // A length read from damaged data is checked against the remaining bytes before any string is
    // built.
    const char* p = octets(n);
    return p ? std::string(p, n) : std::string();
}

void ecritVoie(TEcrivain& e, const TVoieMesuree& vm)
{
    e.f32(vm.multVM);
    e.f32(vm.max);
    e.f32(vm.min);
    e.i32(vm.calVM);
    e.texte(vm.sEnteteVM);
    e.texte(vm.sUniteVM);
    e.i32(vm.clVM);
    e.u8(vm.ModeDiffVM ? 1 : 0);
    e.texte(vm.capCommRegvoie1VM);
    e.texte(vm.capCommRegvoie2VM);
}

TVoieMesuree litVoie(TLecteur& l)
{
    TVoieMesuree vm;
    vm.multVM = l.f32();
    vm.max = l.f32();
    vm.min = l.f32();
    vm.calVM = l.i32();
    vm.sEnteteVM = l.texte();
    vm.sUniteVM = l.texte();
    vm.clVM = l.i32();
    vm.ModeDiffVM = l.u8() != 0;
    vm.capCommRegvoie1VM = l.texte();
    vm.capCommRegvoie2VM = l.texte();
    return vm;
}

} // namespace journal
