-- Result families: a member row names its parent in MAIN_RESULT_ID, its place in the parent's family
-- (1 sub-result, 2 grouped, 3 light scattering, 4 viscometry) and its position there; RESULT_CLASS keeps
-- the kind of result (0 plain, 1 sub-result, 2 light scattering, 3 GPC, 4 GPCV, 5 PDA, 6 MS, 7 CE).
ALTER TABLE RESULT ADD COLUMN FAMILY_ROLE INTEGER NOT NULL DEFAULT 0;
ALTER TABLE RESULT ADD COLUMN FAMILY_POS INTEGER NOT NULL DEFAULT 0;
ALTER TABLE RESULT ADD COLUMN RESULT_CLASS INTEGER NOT NULL DEFAULT 0;
CREATE INDEX RESULT_MAIN ON RESULT (MAIN_RESULT_ID);
