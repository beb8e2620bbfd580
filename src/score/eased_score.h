#pragma once
// The older score display: eases the shown score toward the target and draws it digit by
// digit at the bottom right of the view.

#include <string>

#include "runtime/instance.h"

namespace score {

// The shown score one step on: a tenth of the way while more than 10 apart, else one point.
gm::real eased_score_step(gm::real shown, gm::real target);

// The score's text padded with zeros to five digits; longer scores are left whole.
std::string padded_score_text(gm::real shown);

}  // namespace score

class obj_coin_total_old : public gm::Instance {
public:
    void step() override;
    void draw() override;
};
