#pragma once
// The spoils of a victory.
namespace tv {

// The battle's gold: every party member, fit or not, gets the share of the
// fit members counted by the victory (sd, at least 1), after the message.
void GOLDSHARE(int sd);

}  // namespace tv
