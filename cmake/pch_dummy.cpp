// Host of a shared precompiled header.
