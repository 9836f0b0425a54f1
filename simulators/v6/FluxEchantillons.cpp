/*
 * Maps each byte index of the stream to a row and a word slot. LecteurFlux keeps the codes of one
 * row, so the later bytes of that row reuse them.
 */
#include "simulators/v6/FluxEchantillons.h"

#include "simulators/v6/SignauxV6Sim.h"

uint16_t DescriptionFlux::code(int entree, int64_t k) const
{
    // Samples before premierBranche read as 0 V.
    if (k < premierBranche)
        return v6simCodeDe(entree, 0.0);
    return v6simCode(entree, v6simInstant(debutNs, k, dtNs));
}

uint8_t LecteurFlux::octet(const DescriptionFlux& flux, uint64_t index)
{
    const uint64_t parLigne = static_cast<uint64_t>(flux.octetsParLigne());
    const int64_t ligne = static_cast<int64_t>(index / parLigne);
    if (runEnCache_ != flux.numeroRun || ligneEnCache_ != ligne) {
        for (int w = 0; w < flux.nbEntrees; ++w)
            codes_[w] = flux.code(flux.entrees[w], flux.premierEchantillon + ligne);
        runEnCache_ = flux.numeroRun;
        ligneEnCache_ = ligne;
    }
    // For example, with two inputs a row is 4 bytes; index 6 is row 1, byte 2, which is the low
    // byte of word 1.
    const uint64_t dansLigne = index % parLigne;
    const uint16_t code = codes_[dansLigne / 2];
    // Low byte first.
    return static_cast<uint8_t>(dansLigne % 2 == 0 ? code & 0xFF : code >> 8);
}
