// Lift and storage (trolley) capacities, upgrade prices and levels.
#pragma once

// Float "setLiftSpeed" (seconds per floor): adds delta to what the getter reads; a result below 0.25 is
// stored as 0.25. Unset reads 0.0; a stored value below 0.25 or NaN reads 0.25, logged once.
void setLiftSpeed(float delta);
float getLiftSpeed();

// Double "set_TotalTransportation_LiftCapacity": lift capacity.
void set_TotalTransportation_LiftCapacity(double capacity);
double get_TotalTransportation_LiftCapacity();
// Double "set_TotalTransportation_LiftCapacity_INC_Value": capacity gained per lift upgrade.
void set_TotalTransportation_LiftCapacity_INC_Value(double increment);
double get_TotalTransportation_LiftCapacity_INC_Value();
// Double "set_TotalTransportation_LiftUpgradePrice": price of the next lift upgrade.
void set_TotalTransportation_LiftUpgradePrice(double price);
double get_TotalTransportation_LiftUpgradePrice();
// Double "set_TotalTransportation_LiftCapacity_HowManyTimes": lift level; the setter stores the truncated
// stored value plus delta, the getter returns the stored value truncated to an integer.
void set_TotalTransportation_LiftCapacity_HowManyTimes(int delta);
int get_TotalTransportation_LiftCapacity_HowManyTimes();
// The stored lift level rounded to the nearest integer (0 for a value that is not a number); the lift
// bonus every 20 levels is decided on it, so a stored 19.9999 counts as 20.
int roundedLiftUpgradeCount();

// Double "set_TotalTransportation_StorageCapacity": storage capacity.
void set_TotalTransportation_StorageCapacity(double capacity);
double get_TotalTransportation_StorageCapacity();
// Double "set_TotalTransportation_StorageCapacity_INC_Value": capacity gained per storage upgrade.
void set_TotalTransportation_StorageCapacity_INC_Value(double increment);
double get_TotalTransportation_StorageCapacity_INC_Value();
// Double "set_TotalTransportation_StorageExpandPrice": price of the next storage upgrade.
void set_TotalTransportation_StorageExpandPrice(double price);
double get_TotalTransportation_StorageExpandPrice();
// Integer "set_TotalTransportation_StorageCapacity_HowManyTimes": storage level; the setter adds.
void set_TotalTransportation_StorageCapacity_HowManyTimes(int delta);
int get_TotalTransportation_StorageCapacity_HowManyTimes();
