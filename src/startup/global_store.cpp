/*
 * Defines the one global_store, which starts with its in-class defaults.
 */
#include "startup/global_store.h"

global_store global;
