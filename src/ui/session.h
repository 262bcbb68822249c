#pragma once
// What a command works on: the machine, the model's facts and the private
// facts of this run.
#include "platform/pc.h"
#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

struct Session {
    Pc& pc;
    FactStore& store;
    PrivateStore& priv;
};

}  // namespace orbi
