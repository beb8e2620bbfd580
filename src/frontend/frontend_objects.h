#pragma once
// Adds the title screen's objects, the screen fades, the weapon panel and the pause screen
// to the object table.

void define_frontend_objects();
