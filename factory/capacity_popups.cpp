// The records of the two capacity popups.
#include "factory/lift_capacity_popup.h"
#include "factory/storage_capacity_popup.h"
#include "playscreen/playarea.h"
#include "state/transport.h"

namespace {

// Supplies the data that turns one shared popup into a lift version and a storage version. Both
// tables bind getters, setters, texts, a tutorial step and a closing callback, and the two init
// methods hand them to the inherited initWith. The tables hold function addresses, so amounts are
// read when the popup calls them, not when the table is built. The two small wrappers pass on an
// amount to add, although the functions they call are named as setters.
void addLiftCount(int delta) { set_TotalTransportation_LiftCapacity_HowManyTimes(delta); }
void addStorageCount(int delta) { set_TotalTransportation_StorageCapacity_HowManyTimes(delta); }

// Designated initialisers must follow the order in which Records declares its fields, so a new
// entry goes at its declared position.
const CapacityPopup::Records kLiftRecords{
    .className = "LiftCapacityPopup",
    .capacity = &get_TotalTransportation_LiftCapacity,
    .setCapacity = &set_TotalTransportation_LiftCapacity,
    .increment = &get_TotalTransportation_LiftCapacity_INC_Value,
    .setIncrement = &set_TotalTransportation_LiftCapacity_INC_Value,
    .price = &get_TotalTransportation_LiftUpgradePrice,
    .setPrice = &set_TotalTransportation_LiftUpgradePrice,
    // Kept in a Double: rounded, so a stored 19.9999 earns the bonus at the next upgrade like 20 would.
    .count = &roundedLiftUpgradeCount,
    .addCount = &addLiftCount,
    .title = "LIFT CAPACITY",
    .description = "Upgrade the loading capacity of the lift",
    .buttonText = "Upgrade",
    .tutorialStep = LiftCapacityPopup::kTutorialStep,
    .card = CapacityKind::Lift,
    .tutorialOnClose = &Playarea::LiftUpgradeHintCallBack,
};

const CapacityPopup::Records kStorageRecords{
    .className = "StorageCapacityPopup",
    .capacity = &get_TotalTransportation_StorageCapacity,
    .setCapacity = &set_TotalTransportation_StorageCapacity,
    .increment = &get_TotalTransportation_StorageCapacity_INC_Value,
    .setIncrement = &set_TotalTransportation_StorageCapacity_INC_Value,
    .price = &get_TotalTransportation_StorageExpandPrice,
    .setPrice = &set_TotalTransportation_StorageExpandPrice,
    .count = &get_TotalTransportation_StorageCapacity_HowManyTimes,
    .addCount = &addStorageCount,
    .title = "STORAGE CAPACITY",
    .description = "Expand the Storage to store more gifts in it",
    .buttonText = "Expand",
    .tutorialStep = StorageCapacityPopup::kTutorialStep,
    .card = CapacityKind::Storage,
    .tutorialOnClose = &Playarea::SantaUpgradeHintCallBack,
};

}  // namespace

// The result of initWith is passed on unchanged, so a failed build reaches create().
bool LiftCapacityPopup::init() { return initWith(kLiftRecords); }

bool StorageCapacityPopup::init() { return initWith(kStorageRecords); }
