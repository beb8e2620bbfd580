#pragma once
// Sprites of the title screen: the information icon, the spinning building, the two
// twinkles and the three on/off switches (frame 0 off, frame 1 on).

void title_sprites_register();
