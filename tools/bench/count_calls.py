#!/usr/bin/env python3
"""Counts the calls a Windows program makes a tick, from Wine's relay log
(WINEDEBUG=+timestamp,+relay):

    count_calls.py LOG TICKS-A-SECOND

Among the program's threads the one that fetches the most messages is the
window's; the calls it makes (into any DLL, as the relay log shows them) in
the three seconds that end one second before the log does are counted and
divided by the ticks in that span. Prints the number a tick."""
import collections
import re
import sys

log, rate = sys.argv[1], float(sys.argv[2])
line = re.compile(r"^(\d+\.\d+):([0-9a-f]+):Call ([\w.]+)\(")
calls = []
messages = collections.Counter()
with open(log, errors="replace") as lines:
    for text in lines:
        match = line.match(text)
        if match:
            calls.append((float(match.group(1)), match.group(2)))
            if match.group(3) == "user32.GetMessageW":
                messages[match.group(2)] += 1
if not messages:
    sys.exit("count_calls: no messages fetched in " + log)
thread = messages.most_common(1)[0][0]
end = max(t for t, who in calls if who == thread) - 1
print(f"{sum(1 for t, who in calls if who == thread and end - 3 <= t < end) / (3 * rate):.2f}")
