-- A GPC result's distribution may carry the name the user gave it, so that the names already given in
-- the project can be offered again. NULL for a body that has no distribution of its own.
ALTER TABLE RESULT_CONTENT ADD COLUMN DIST_NAME VARCHAR(30);
