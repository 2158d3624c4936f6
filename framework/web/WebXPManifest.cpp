#include "../XPManifest.h"

namespace fw {

// The browser draws its controls in its own style without any manifest.
TXPManifest::TXPManifest(TForm&) {}

}  // namespace fw
