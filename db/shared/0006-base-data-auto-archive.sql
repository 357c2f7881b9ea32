-- A project that was worked on in a multi-project window waits for the archive administration.
ALTER TABLE PROJECTINFO ADD COLUMN NEEDSAUTOARCHIVE INTEGER DEFAULT 0 NOT NULL;
