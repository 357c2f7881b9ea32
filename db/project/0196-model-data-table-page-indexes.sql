-- The project tables list the rows not marked removed in key order, a page at a time, and count them.
-- On the mark and the key, one index finds a page's keys without sorting the table, and answers the
-- count without reading the table's rows.
CREATE INDEX INJECTION_PAGE ON INJECTION (REMOVED, ID);
CREATE INDEX CHROMATOGRAM_PAGE ON CHROMATOGRAM (REMOVED, ID);
CREATE INDEX RESULTSET_PAGE ON RESULTSET (REMOVED, ID);
CREATE INDEX RESULT_PAGE ON RESULT (REMOVED, ID);
