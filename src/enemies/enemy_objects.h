#pragma once
// Every object and state script of the turrets, walking enemies and friendly characters.

void define_enemy_objects();
