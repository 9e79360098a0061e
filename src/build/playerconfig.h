#pragma once

#include <QString>

struct ProjectSnapshot;

// playerConfig.xml: the player's colours, feature switches, text ad and movie length.
namespace PlayerConfig {

// The whole file text, 14 lines without a line feed after the last. The three skin
// colours must be set.
QString text(const ProjectSnapshot &snapshot);

} // namespace PlayerConfig
