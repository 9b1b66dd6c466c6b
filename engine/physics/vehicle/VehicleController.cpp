// The vehicle controller component: its fields and its place among the physics world's vehicles.
#include "engine/physics/vehicle/VehicleController.h"

#include "engine/physics/vehicle/bullet/VehicleEntry.h"

using physics_detail::PhysicsWorld;

// Ties a car component to the physics world: attaching creates an entry that points back to the
// controller and registers it, and destruction takes it out again. The component owns the entry,
// while the world's vehicle list holds a bare pointer to it. The constructor and destructor are
// defined here because the header only forward-declares the entry type, and its unique_ptr needs
// the full type.
VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    // Must run before entry_ is freed, which happens after this body, or the world's list would
    // keep a dangling pointer. A controller that was never attached has no entry and skips this.
    if (entry_) PhysicsWorld::Get().Unregister(entry_.get());
}

void VehicleController::OnAttached() {
    entry_ = std::make_unique<physics_detail::VehicleEntry>();
    // Set before registering, so the world never receives an entry without its controller.
    entry_->controller = this;
    PhysicsWorld::Get().Register(entry_.get());
}

// Gives 0 before attachment and while the entry has no vehicle, so the stored count is read only
// when a vehicle exists.
int VehicleController::groundedWheels() const { return entry_ && entry_->vehicle ? entry_->grounded : 0; }

// Leaves out speed, engineRPM, currentGear and changingGear, which are results of the physics step
// and not settings.
void VehicleController::Reflect(ClassBuilder<VehicleController>& c) {
    c.Field("externalController", &VehicleController::externalController);
    c.Field("canControl", &VehicleController::canControl);
    c.Field("gasInput", &VehicleController::gasInput);
    c.Field("brakeInput", &VehicleController::brakeInput);
    c.Field("steerInput", &VehicleController::steerInput);
    c.Field("handbrakeInput", &VehicleController::handbrakeInput);
    c.Field("direction", &VehicleController::direction);
    c.Field("frontLeftWheelTransform", &VehicleController::frontLeftWheelTransform);
    c.Field("frontRightWheelTransform", &VehicleController::frontRightWheelTransform);
    c.Field("rearLeftWheelTransform", &VehicleController::rearLeftWheelTransform);
    c.Field("rearRightWheelTransform", &VehicleController::rearRightWheelTransform);
    c.Field("wheelRadius", &VehicleController::wheelRadius);
    c.Field("suspensionRestLength", &VehicleController::suspensionRestLength);
    c.Field("suspensionStiffness", &VehicleController::suspensionStiffness);
    c.Field("suspensionCompression", &VehicleController::suspensionCompression);
    c.Field("suspensionRelaxation", &VehicleController::suspensionRelaxation);
    c.Field("wheelFriction", &VehicleController::wheelFriction);
    c.Field("rollInfluence", &VehicleController::rollInfluence);
    c.Field("frontWheelDrive", &VehicleController::frontWheelDrive);
    c.Field("rearWheelDrive", &VehicleController::rearWheelDrive);
    c.Field("maxSteerAngle", &VehicleController::maxSteerAngle);
    c.Field("engineTorque", &VehicleController::engineTorque);
    c.Field("gearRatios", &VehicleController::gearRatios);
    c.Field("finalDriveRatio", &VehicleController::finalDriveRatio);
    c.Field("minEngineRPM", &VehicleController::minEngineRPM);
    c.Field("maxEngineRPM", &VehicleController::maxEngineRPM);
    c.Field("gearShiftUpRPM", &VehicleController::gearShiftUpRPM);
    // Keep this well below gearShiftUpRPM. With the default ratios, going from 3.2 to 2.1 at 5800
    // rpm lands near 3806 at the same wheel speed, still above 2500.
    c.Field("gearShiftDownRPM", &VehicleController::gearShiftDownRPM);
    c.Field("gearShiftingTime", &VehicleController::gearShiftingTime);
    c.Field("maxSpeed", &VehicleController::maxSpeed);
    c.Field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    c.Field("maxBrakeForce", &VehicleController::maxBrakeForce);
    c.Field("handbrakeForce", &VehicleController::handbrakeForce);
}
