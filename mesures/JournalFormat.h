#pragma once
// The bytes of a run's journal. A journal is a header of 12 bytes, then
// records one after the other, each
//   type (1 byte) | payload length (4 bytes) | payload | CRC-32 (4 bytes)
// the CRC taken over the type, the length and the payload. Integers are
// little-endian, reals IEEE 754, texts a 4-byte length and UTF-8 bytes. A
// record cut short or whose CRC differs ends the journal there: what a crash
// tore off is ignored, what came before it stays.
#include "mesures/TMesures.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

inline constexpr std::string_view kEntete = "GVJOURNAL1\r\n";

enum class TTypeEnregistrement : char {
    description = 'D', // the run: unit, inputs, names, time base, trigger, date, curves kept before it
    preparation = 'P', // the run's arrays (re)made
    bloc = 'B',        // samples written
    fin = 'F',         // the run ended: the records of every curve, the time base
    enregistre = 'S',  // its measurements were then saved
    ecarte = 'A',      // the user let them go (not saved on purpose, or replaced by another run)
};

// The largest payload a reader accepts: beyond, the journal is not ours.
inline constexpr uint32_t kTailleMaxEnregistrement = 1u << 30;

uint32_t crc32(const char* octets, std::size_t taille, uint32_t crc = 0);

// Appends to a buffer (which keeps its capacity between records).
class TEcrivain {
public:
    explicit TEcrivain(std::string& tampon) : tampon_(tampon) {}
    void u8(uint8_t v) { tampon_.push_back(char(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(uint32_t(v)); }
    void i64(int64_t v);
    void f32(float v);
    void f64(double v);
    void texte(const std::string& s);
    void octets(const char* p, std::size_t n);
    // A record: begin writes its type and room for the length, fin the
    // length and the CRC.
    void debut(TTypeEnregistrement type);
    void fin();

private:
    std::string& tampon_;
    std::size_t debutEnregistrement_ = 0;
};

// Reads a payload; every read past its end sets the failure and gives 0.
class TLecteur {
public:
    TLecteur(const char* p, std::size_t n) : p_(p), n_(n) {}
    uint8_t u8();
    uint32_t u32();
    int32_t i32() { return int32_t(u32()); }
    int64_t i64();
    float f32();
    double f64();
    std::string texte();
    // `n` bytes, or nullptr past the end.
    const char* octets(std::size_t n);
    bool echec() const { return echec_; }
    std::size_t reste() const { return n_ - i_; }

private:
    const char* p_;
    std::size_t n_;
    std::size_t i_ = 0;
    bool echec_ = false;
};

// A curve's record, as the journal keeps it.
void ecritVoie(TEcrivain& e, const TVoieMesuree& vm);
TVoieMesuree litVoie(TLecteur& l);

} // namespace journal
