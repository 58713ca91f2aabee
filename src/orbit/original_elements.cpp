#include "orbit/original_elements.h"

#include <cmath>

#include "orbit/constants.h"

namespace lumok {

namespace {

// The front end's variant: only the recovered mean motion.
OriginalElements RecoverFrontEndMeanMotion(double xno, double eo, double xincl) {
    OriginalElements r;
    const double cosi = std::cos(xincl);
    const double a1 = std::pow(kXke / xno, kTothrd);
    const double betaCubed = std::pow(1.0 - eo * eo, 1.5);
    const double del1 = kCk2Times1p5 * (3.0 * cosi * cosi - 1.0) / (a1 * a1 * betaCubed);
    const double ao = a1 * (1.0 - del1 * (0.3333333333333333 + del1 * (1.0 + 1.654320987654321 * del1)));
    const double delo = kCk2Times1p5 * (3.0 * cosi * cosi - 1.0) / (ao * ao * betaCubed);
    r.xnodp = xno / (1.0 + delo);
    return r;
}

}  // namespace

OriginalElements RecoverOriginalElements(double xno, double eo, double xincl, RecoveryArithmetic arithmetic) {
    if (arithmetic == RecoveryArithmetic::frontEndPeriod) {
        return RecoverFrontEndMeanMotion(xno, eo, xincl);
    }
    OriginalElements r;
    const double a1 = std::pow(kXke / xno, kTothrd);
    r.cosio = std::cos(xincl);
    r.theta2 = r.cosio * r.cosio;
    r.x3thm1 = 3.0 * r.theta2 - 1.0;
    r.eosq = eo * eo;
    r.betao2 = 1.0 - r.eosq;
    r.betao = std::sqrt(r.betao2);
    const double del1 = kCk2Times1p5 * r.x3thm1 / (a1 * a1 * r.betao * r.betao2);
    const double ao = a1 * (1.0 - del1 * (0.3333333333333333 + del1 * (1.0 + 1.654320987654321 * del1)));
    const double delo = kCk2Times1p5 * r.x3thm1 / (ao * ao * r.betao * r.betao2);
    r.xnodp = xno / (1.0 + delo);
    r.aodp = ao / (1.0 - delo);
    return r;
}

}  // namespace lumok
