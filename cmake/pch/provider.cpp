// Compiled only so that its target makes the precompiled header other targets reuse.
