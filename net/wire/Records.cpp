/*
 * Decides whether a call's target covers one given member.
 */
#include "net/wire/Records.h"

namespace qv::net {

bool Target::includes(MemberId receiver, MemberId sender, MemberId master) const {
    switch (kind) {
        case Kind::All:
        case Kind::AllBuffered: return true;
        case Kind::Others: return receiver != sender;
        case Kind::Master: return receiver == master;
        case Kind::One: return receiver == member;
    }
    // Reached only when `kind` holds none of the enumerators.
    return false;
}

}  // namespace qv::net
