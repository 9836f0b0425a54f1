#include "app/FabriqueCentrales.h"

#include "drivers/campus/TSYSAMCAMPUS.h"
#include "drivers/sp5/TSP5.h"
#include "drivers/v6/TSYSAMV6.h"
#include "model/TCentrale.h"

void TLiberationCentrale::operator()(TCentrale* centrale) const
{
    libereCentrale(centrale, true);
}

namespace gv {

TFabriqueCentrales fabriqueDesPilotes()
{
    return [](int32_t type, const std::string& cheminDLL) -> TCentraleDetenue {
        switch (type) {
        case kSysamSP5:
        case kSimulationSP5:
            return TCentraleDetenue(new TSP5(cheminDLL, 1));
        case kSysamV6:
            return TCentraleDetenue(new TSYSAMV6(cheminDLL, 1));
        case kSysamCampus:
            return TCentraleDetenue(new TSYSAMCAMPUS(cheminDLL, 1));
        default:
            return nullptr;
        }
    };
}

} // namespace gv
