-- The report as it was signed, kept under each of its signatures. The pages are stored once, in the row
-- of the first signature given with them; the rows of the other signatures name that one. Rows are
-- added, never changed: the program's role may only insert them.
CREATE TABLE RPTIMAGE (
    SIGNOFF_ID BIGINT PRIMARY KEY,
    IMAGE_OF BIGINT NOT NULL,
    DATED TIMESTAMP NOT NULL,
    IMAGE BLOB
);
CREATE INDEX RPTIMAGE_OF ON RPTIMAGE (IMAGE_OF);
