#include "../XPManifest.h"

namespace fw {

// Qt draws its widgets in the platform's style without any manifest.
TXPManifest::TXPManifest(TForm&) {}

}  // namespace fw
