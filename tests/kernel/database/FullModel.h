#pragma once
// A to-do list that uses every field of the file (database and dump tests).
#include "TTMFacade.h"

void BuildFullModel(TTMFacade& k);
