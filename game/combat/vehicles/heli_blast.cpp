// The falling wreck's landing: the final wreck, then the explosion.
#include "game/combat/vehicles/heli_blast.h"

#include "game/combat/vehicles/VehicleWreck.h"

void heli_blast::Reflect(ClassBuilder<heli_blast>& c) {
    c.Field("destroyedObj", &heli_blast::destroyedObj);
    c.Field("Exp", &heli_blast::Exp);
    c.Op("destory", &heli_blast::destory);
}

void heli_blast::destory() {
    vehicle_wreck::CreateAt(destroyedObj, transform());
    vehicle_wreck::CreateAt(Exp, transform());
}
