#pragma once

namespace fw {

class TForm;

// Readies the system's styled common controls where the platform needs that.
class TXPManifest {
public:
    explicit TXPManifest(TForm& owner);
};

}  // namespace fw
