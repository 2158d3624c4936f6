#include "Controls.h"

#include <algorithm>

namespace fw {

std::vector<TControl*> InTabOrder(const std::vector<TControl*>& controls)
{
    std::vector<TControl*> ordered;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(ordered),
                 [](const TControl* control) { return control->TabOrder() >= 0; });
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return ordered;
}

}  // namespace fw
