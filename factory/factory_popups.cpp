#include "factory/factory_popups.h"

#include "playscreen/playarea_popups.h"

void registerFactoryPopups() {}
