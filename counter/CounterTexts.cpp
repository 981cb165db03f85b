#include "counter/CounterTexts.h"
