#include "level/population/door_counts.h"

#include "startup/myglobal_store.h"

int reset_door_count() {
    myglobal_store& mg = myglobal;
    for (gm::real* count : {&mg.level0doorsYellowEW, &mg.level0doorsGreenEW, &mg.level0doorsRedEW,
                            &mg.level0doorsBlueEW, &mg.level0doorsYellowSW, &mg.level0doorsGreenSW,
                            &mg.level0doorsRedSW, &mg.level0doorsBlueSW, &mg.level0doorsplottedYellowEW,
                            &mg.level0doorsplottedGreenEW, &mg.level0doorsplottedRedEW,
                            &mg.level0doorsplottedBlueEW, &mg.level0doorsplottedYellowSW,
                            &mg.level0doorsplottedGreenSW, &mg.level0doorsplottedRedSW,
                            &mg.level0doorsplottedBlueSW})
        *count = 0;
    return 0;
}
