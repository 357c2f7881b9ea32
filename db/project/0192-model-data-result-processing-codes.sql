-- The conditions processing noted on a result, as codes each followed by a blank (for instance "LS15 "),
-- so that whoever reviews the result later is told of them again. NULL for a result without any.
ALTER TABLE RESULT ADD COLUMN PROC_CODES VARCHAR(255);
