/*
 * Clears per-floor counters in the global store by walking a list of pointers to them and writing
 * 0 through each.
 */
#include "level/population/door_counts.h"

#include "startup/myglobal_store.h"

// The door placers compare eight of these counts with their caps, so a count left over from one
// floor would use up the next floor's doors. The doorplacement grid, which those placers also
// consult, is not cleared here.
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

int reset_key_count() {
    myglobal_store& mg = myglobal;
    for (gm::real* count : {&mg.level0keysYellowEW, &mg.level0keysGreenwEW, &mg.level0keysRedEW,
                            &mg.level0keysBlueEW, &mg.level0keysYellowSW, &mg.level0keysGreenSW,
                            &mg.level0keysRedSW, &mg.level0keysBlueSW})
        *count = 0;
    return 0;
}
