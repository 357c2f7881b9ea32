-- The project tables count the rows their filter shows: every row not marked removed. The count reads
-- this narrow index instead of the table's rows.
CREATE INDEX INJECTION_SHOWN ON INJECTION ((COALESCE(REMOVED, 0)));
CREATE INDEX CHROMATOGRAM_SHOWN ON CHROMATOGRAM ((COALESCE(REMOVED, 0)));
CREATE INDEX RESULT_SHOWN ON RESULT ((COALESCE(REMOVED, 0)));
