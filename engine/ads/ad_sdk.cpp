/*
 * Turns an ad error code into its name as text; the switch has no default, and a value outside the
 * enum falls through to "Unspecified", so a caller never gets an empty name.
 */
#include "engine/ads/ad_sdk.h"

namespace engine {

std::string_view adErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::Unspecified:
        return "Unspecified";
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::NotInitialized:
        return "NotInitialized";
    case AdErrorCode::InvalidAdUnitId:
        return "InvalidAdUnitId";
    case AdErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
        return "FullscreenAdNotReady";
    }
    return "Unspecified";
}

} // namespace engine
