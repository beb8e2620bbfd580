#pragma once
// Adds the title screen's objects and the screen fade to the object table.

void define_frontend_objects();
