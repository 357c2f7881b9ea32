-- The project tables find their project's row by its name as it is stored; the unique index on the name
-- in capitals cannot answer that comparison.
CREATE INDEX PROJECTINFO_STORED_NAME ON PROJECTINFO (NAME);
