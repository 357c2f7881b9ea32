-- A method can be locked against further change: no store or restore after that. The lock
-- is the method's (its name and kind), so every version carries the flag and the user who locked it,
-- and a version fetched by id knows whether its method is locked.
ALTER TABLE METHOD ADD COLUMN LOCKED INTEGER NOT NULL DEFAULT 0;
ALTER TABLE METHOD ADD COLUMN LOCKEDBY VARCHAR(30);
