// Which handler a bridge opened from now on gets: the dialog's when true.
#pragma once

extern bool g_dialogConstraintHandler;
