// The delivery box where the quest's deliveries are handed in.
#pragma once

// Runs the delivery box for one frame.
int UpdateDeliveryBox();
// The open box with the targets and the items picked.
int DrawDeliveryBox();
